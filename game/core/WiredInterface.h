#pragma once
// An interface a lower folder declares for a service a later one brings (the fight screen's
// previews, tips and displays): game/boot sets the implementation in use; until then, and in a
// fight without a screen, Get() answers the interface's own do-nothing form.
template <class T>
class WiredInterface {
public:
    // The implementation in use, else one that does nothing.
    static T& Get() {
        static T none;
        return current ? *current : none;
    }
    // True while an implementation is set.
    static bool Wired() { return current != nullptr; }
    // Sets the implementation in use (nullptr: none); answers the one set before.
    static T* Use(T* impl) {
        T* before = current;
        current = impl;
        return before;
    }

private:
    static inline T* current = nullptr;
};
