#pragma once
// One plain instance of T, made with its default constructor on first access and kept until the
// application ends. For objects that need no scene object (the event bus, the application data).
// T derives from Singleton<T>.
template <class T>
class Singleton {
public:
    static T* Instance() {
        // Deliberately never freed: code running during static destruction may still reach it.
        if (!_instance) _instance = new T();
        return _instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline T* _instance = nullptr;
};
