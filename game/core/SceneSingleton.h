#pragma once
// A scene component of which one instance is used. The first access takes the active one in
// the loaded scenes or makes "(singleton) <T>" kept across scene loads; once any T has been
// destroyed, access returns nothing for the rest of the application (an Engine::Reset starts a
// new one, for tests).
#include <mutex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

template <class T>
class SceneSingleton : public eng::Component {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            eng::Log::Warning("[Singleton] Instance '" + eng::TypeName<T>() +
                              "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(Lock());
        HookReset();
        if (T* existing = _instance.Get()) return existing;

        _instance = eng::SceneManager::FindObjectOfType<T>();
        if (eng::SceneManager::FindObjectsOfType<T>().size() > 1) {
            eng::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                "the scene might fix it.");
            return _instance.Get();
        }
        if (!_instance) {
            auto* go = eng::GameObject::Create();
            T* made = go->AddComponent<T>();
            // T's own start-up may already have reached Instance and stored itself.
            if (!_instance) _instance = made;
            go->SetName("(singleton) " + eng::TypeName<T>());
            eng::SceneManager::DontDestroyOnLoad(go);
            eng::Log::Info("[Singleton] An instance of " + eng::TypeName<T>() + " is needed in the scene, so '" +
                           go->name() + "' was created with DontDestroyOnLoad.");
        } else {
            eng::Log::Info("[Singleton] Using instance already created: " + _instance->gameObject()->name());
        }
        return _instance.Get();
    }

    // The instance in use, without finding or making one; nothing before the first access.
    static T* Existing() { return applicationIsQuitting ? nullptr : _instance.Get(); }

    // True once any T was destroyed.
    static bool IsQuitting() { return applicationIsQuitting; }

protected:
    // An instance made without Instance() (added to a scene object directly) still ends its
    // "destroyed" state at an Engine::Reset.
    SceneSingleton() { HookReset(); }
    void OnDestroy() final { applicationIsQuitting = true; }

private:
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex m;
        return m;
    }
    static void HookReset() {
        if (resetHooked) return;
        resetHooked = true;
        eng::Engine::AddResetHook([] {
            _instance.Reset();
            applicationIsQuitting = false;
        });
    }

    static inline eng::Ref<T> _instance;
    static inline bool applicationIsQuitting = false;
    static inline bool resetHooked = false;
};
