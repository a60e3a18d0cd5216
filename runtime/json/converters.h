#pragma once

#include <any>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "runtime/json/json_writer.h"
#include "runtime/json/parse.h"

namespace json {

// Process-wide tables of per-type converters, keyed by host type. Installing one for a type that
// already has one replaces it. Main thread only, like every serialisation.
using Exporter = std::function<void(Writer&, const void* value)>;
using Importer = std::function<std::any(const nlohmann::json& value)>;

class Converters {
public:
    static void SetExporter(std::type_index type, Exporter exporter);
    static void SetImporter(std::type_index type, Importer importer);
    static const Exporter* FindExporter(std::type_index type);
    static const Importer* FindImporter(std::type_index type);
    // Forgets every converter; for tests.
    static void Clear();

    template <class T>
    static void Export(std::function<void(Writer&, const T&)> fn) {
        SetExporter(typeid(T), [fn = std::move(fn)](Writer& w, const void* v) { fn(w, *static_cast<const T*>(v)); });
    }
    template <class T>
    static void Import(std::function<T(const nlohmann::json&)> fn) {
        SetImporter(typeid(T), [fn = std::move(fn)](const nlohmann::json& j) { return std::any(fn(j)); });
    }
};

// Writes a value through its registered exporter, else by the default rules: booleans, integers,
// floating numbers (as double), strings. A type with neither is an error.
template <class T>
void Write(Writer& writer, const T& value) {
    if (auto* exporter = Converters::FindExporter(typeid(T))) {
        (*exporter)(writer, &value);
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_integral_v<T>) {
        writer.Int(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        writer.Number(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        writer.String(value);
    } else {
        throw Error(std::string("no JSON exporter for ") + typeid(T).name());
    }
}

template <class T>
std::string Serialize(const T& value) {
    Writer writer;
    Write(writer, value);
    return writer.Take();
}

// Reads a value through its registered importer, else by nlohmann's own conversion.
template <class T>
T Read(const nlohmann::json& value) {
    if (auto* importer = Converters::FindImporter(typeid(T))) return std::any_cast<T>((*importer)(value));
    if constexpr (std::is_default_constructible_v<T>) {
        try {
            return value.get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw Error(e.what());
        }
    } else {
        throw Error(std::string("no JSON importer for ") + typeid(T).name());
    }
}

template <class T>
T Deserialize(std::string_view text) {
    return Read<T>(ParseText(text));
}

}  // namespace json
