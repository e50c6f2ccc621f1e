#pragma once
// Resources by path under the assets root. A configuration asset is a JSON file whose name
// without ".json" is its key; it is read into its record type by the loader registered for
// that type. Paths never leave the root: "..", absolute paths and links out are refused.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace eng {

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // The file for a resource path with one of the given extensions tried in order ("" means
    // the path as it stands). Nothing when missing; nothing and a log line when the path is
    // unsafe.
    static std::optional<std::filesystem::path> Resolve(const std::string& resourcePath,
                                                        const std::vector<std::string>& extensions = {""});
    // True when the path stays inside the root (no log line).
    static bool IsSafePath(const std::string& resourcePath);

    // A text resource: the path as given, else with ".txt", ".json" or ".md".
    static std::optional<std::string> LoadText(const std::string& resourcePath);
    // A JSON resource ("name" or "name.json"). A malformed file logs one error naming the file
    // and the position and yields nothing.
    static std::optional<nlohmann::json> LoadJson(const std::string& resourcePath);
    // The names (without extension) of the files directly in a folder with this extension,
    // in name order.
    static std::vector<std::string> ListFolder(const std::string& folder, const std::string& extension = ".json");

    template <class T>
    using Loader = std::function<void(const nlohmann::json&, T&)>;

    // The loader that fills a T from its JSON; fields missing from the file keep their defaults.
    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        RegisterErased(std::type_index(typeid(T)), [loader](const nlohmann::json& j) -> std::shared_ptr<void> {
            auto t = std::make_shared<T>();
            loader(j, *t);
            return t;
        });
    }
    template <class T>
    static bool HasLoader() {
        return HasLoaderErased(std::type_index(typeid(T)));
    }

    // One configuration asset; the same object on every call until ClearCache.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& resourcePath) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), resourcePath));
    }
    // Every asset of the type directly in the folder, in name order, with its name.
    template <class T>
    static std::vector<std::pair<std::string, std::shared_ptr<T>>> LoadAll(const std::string& folder) {
        std::vector<std::pair<std::string, std::shared_ptr<T>>> out;
        for (auto& [name, p] : LoadAllErased(std::type_index(typeid(T)), folder))
            out.emplace_back(name, std::static_pointer_cast<T>(p));
        return out;
    }

    static void ClearCache();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const nlohmann::json&)>;
    static void RegisterErased(std::type_index type, ErasedLoader loader);
    static bool HasLoaderErased(std::type_index type);
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& resourcePath);
    static std::vector<std::pair<std::string, std::shared_ptr<void>>> LoadAllErased(std::type_index type,
                                                                                    const std::string& folder);
};

}  // namespace eng
