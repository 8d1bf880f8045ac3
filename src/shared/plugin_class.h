#pragma once

// The plug-in contract: every public class of a library, its identifiers and the methods of
// its default interface in slot order, each callable by name with tagged values. The C ABI
// and the automation layer both dispatch through these tables, so a method is declared once.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/numeric.h"
#include "shared/value.h"

namespace zv {

// A plug-in object. Its constructor is the class initialiser (a throw fails the creation),
// its destructor the class terminator.
class Plugin {
  public:
    virtual ~Plugin() = default;
};

struct ParamInfo {
    const char* name;
    ValueType type;
    ElementType element;  // for arrays
    bool byRef;
};

struct MethodInfo {
    const char* name;
    int32_t dispId;
    std::vector<ParamInfo> params;
    ValueType result;  // Empty for none; Empty with `variantResult` for a variant
    bool variantResult;
    Value (*invoke)(Plugin& self, std::span<const Value> args);
};

struct ClassInfo {
    const char* name;
    const char* progId;
    const char* interfaceName;
    const char* classId;  // registry form {XXXXXXXX-...}
    const char* interfaceId;
    std::unique_ptr<Plugin> (*create)();
    std::vector<MethodInfo> methods;

    // Method names match without regard to case, as late binding does.
    const MethodInfo* findMethod(std::string_view name) const;
};

struct LibraryInfo {
    const char* name;
    const char* typeLibraryId;
    std::vector<const ClassInfo*> classes;

    const ClassInfo* findClass(std::string_view progId) const;
};

// Defined once by each library: the table of its public classes.
const LibraryInfo& thisLibrary();

namespace binding {

// How a parameter type is taken from a tagged value.
template <class T>
struct Arg;

template <class T>
requires std::is_arithmetic_v<T>
struct Arg<T> {
    using Stored = T;
    static constexpr ValueType type = std::is_same_v<T, int16_t>   ? ValueType::Int16
                                      : std::is_same_v<T, int32_t> ? ValueType::Int32
                                      : std::is_same_v<T, uint8_t> ? ValueType::UInt8
                                      : std::is_same_v<T, float>   ? ValueType::Float
                                                                   : ValueType::Double;
    static constexpr ElementType element = ElementType::Int16;
    // Automation coercion: nearest with ties to even, Overflow when out of range.
    static T from(const Value& v) {
        const double d = numericValue(v);
        if constexpr (std::is_same_v<T, int16_t>) {
            return toInt16(d);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            return toInt32(d);
        } else if constexpr (std::is_same_v<T, uint8_t>) {
            return toUInt8(d);
        } else if constexpr (std::is_same_v<T, float>) {
            return toFloat(d);
        } else {
            return d;
        }
    }
};

template <class E>
struct Arg<ArrayView<E>> {
    using Stored = ArrayView<E>;
    static constexpr ValueType type = ValueType::Array;
    static constexpr ElementType element =
        std::is_same_v<E, int16_t> ? ElementType::Int16 : ElementType::Float;
    static ArrayView<E> from(const Value& v) {
        if (v.type != ValueType::Array || v.array.type != element) {
            raise(ErrorNumber::TypeMismatch);
        }
        return ArrayView<E>(static_cast<E*>(v.array.data), v.array.lowerBound, v.array.count);
    }
};

template <>
struct Arg<DeviceContext> {
    using Stored = std::reference_wrapper<DeviceContext>;
    static constexpr ValueType type = ValueType::Surface;
    static constexpr ElementType element = ElementType::Int16;
    static Stored from(const Value& v) {
        if (v.type != ValueType::Surface || v.surface == nullptr) {
            raise(ErrorNumber::TypeMismatch);
        }
        return *v.surface;
    }
};

template <class R>
struct Result {
    static constexpr bool variant = std::is_same_v<R, Value>;
    static constexpr ValueType type = variant                      ? ValueType::Empty
                                      : std::is_same_v<R, int32_t> ? ValueType::Int32
                                      : std::is_same_v<R, int16_t> ? ValueType::Int16
                                                                   : ValueType::Double;
    static Value to(R r) {
        if constexpr (variant) {
            return r;
        } else if constexpr (std::is_same_v<R, int32_t>) {
            return Value::ofInt32(r);
        } else if constexpr (std::is_same_v<R, int16_t>) {
            return Value::ofInt16(r);
        } else {
            return Value::ofDouble(r);
        }
    }
};

template <>
struct Result<void> {
    static constexpr bool variant = false;
    static constexpr ValueType type = ValueType::Empty;
};

template <auto M>
struct Member;

template <class C, class R, class... A, R (C::*M)(A...)>
struct Member<M> {
    static std::vector<ParamInfo> params(std::span<const char* const> names) {
        std::vector<ParamInfo> out;
        size_t i = 0;
        ((out.push_back({names[i++], Arg<std::remove_cvref_t<A>>::type,
                         Arg<std::remove_cvref_t<A>>::element, std::is_lvalue_reference_v<A>})),
         ...);
        return out;
    }

    static Value invoke(Plugin& self, std::span<const Value> args) {
        if (args.size() != sizeof...(A)) {
            raise(ErrorNumber::WrongNumberOfArguments);
        }
        return [&]<size_t... I>(std::index_sequence<I...>) {
            // Braced initialisation converts the arguments left to right.
            std::tuple<typename Arg<std::remove_cvref_t<A>>::Stored...> stored{
                Arg<std::remove_cvref_t<A>>::from(args[I])...};
            C& object = static_cast<C&>(self);
            if constexpr (std::is_void_v<R>) {
                (object.*M)(std::get<I>(stored)...);
                return Value{};
            } else {
                return Result<R>::to((object.*M)(std::get<I>(stored)...));
            }
        }
        (std::index_sequence_for<A...>{});
    }

    using ReturnType = R;
    static constexpr size_t arity = sizeof...(A);
};

}  // namespace binding

// One row of a method table: `method<&Class::Name>("Name", 0x60030000, {"param", ...})`.
template <auto M, size_t N>
MethodInfo method(const char* name, int32_t dispId, const char* const (&paramNames)[N]) {
    using Binding = binding::Member<M>;
    static_assert(Binding::arity == N, "one name per parameter");
    using R = typename Binding::ReturnType;
    return {name,
            dispId,
            Binding::params(paramNames),
            binding::Result<R>::type,
            binding::Result<R>::variant,
            &Binding::invoke};
}

template <auto M>
MethodInfo method(const char* name, int32_t dispId) {
    using Binding = binding::Member<M>;
    static_assert(Binding::arity == 0, "name the parameters");
    using R = typename Binding::ReturnType;
    return {
        name, dispId, {}, binding::Result<R>::type, binding::Result<R>::variant, &Binding::invoke};
}

template <class C>
std::unique_ptr<Plugin> create() {
    return std::make_unique<C>();
}

}  // namespace zv
