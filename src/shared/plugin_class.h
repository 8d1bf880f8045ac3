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

#ifdef _WIN32
struct tagSAFEARRAY;
struct tagVARIANT;
#endif

namespace zv {

class DialogWindow;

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
    using Invoke = Value (*)(Plugin& self, std::span<const Value> args);

    const char* name;
    int32_t dispId;
    std::vector<ParamInfo> params;
    ValueType result;  // Empty for none; Empty with `variantResult` for a variant
    bool variantResult;
    Invoke invoke;
#ifdef _WIN32
    // The method's entry in the vtable of its dual interface (see AutomationObject).
    using VtableSlot = void (*)();
    VtableSlot vtableSlot;
#endif
};

#ifdef _WIN32
// The head of every object the automation layer hands out: the interface's vtable, then the
// function every typed vtable slot hands its call to. A slot passes the addresses of its
// arguments and of its result; the object reads them by the method's parameter table and
// takes the same road as a call by name, so the slots carry no conversions of their own and
// this header needs no platform header.
struct AutomationObject {
    using Call = long (*)(AutomationObject& self, MethodInfo::Invoke method, void* const* arguments,
                          void* result);
    const void* vtable;
    Call call;
};
#endif

struct ClassInfo {
    const char* name;
    const char* progId;
    const char* interfaceName;
    const char* classId;  // registry form {XXXXXXXX-...}
    const char* interfaceId;
    std::unique_ptr<Plugin> (*create)();
    std::vector<MethodInfo> methods;
    // The calling thread's settings dialog of the class while it is loaded, null when it is
    // not; left null by a class without a dialog. It loads nothing.
    DialogWindow* (*loadedDialog)() = nullptr;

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

// A device-context handle passed by value: the object behind it, never null.
template <>
struct Arg<DeviceContext*> {
    using Stored = DeviceContext*;
    static constexpr ValueType type = ValueType::Surface;
    static constexpr ElementType element = ElementType::Int16;
    static Stored from(const Value& v) { return &Arg<DeviceContext>::from(v).get(); }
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

#ifdef _WIN32
// The type a vtable slot declares for a parameter: values as they are, references as
// pointers, arrays as SAFEARRAY** and device contexts as their 32-bit handle.
template <class A>
struct SlotParam {
    using Type = A;
};
template <class T>
struct SlotParam<T&> {
    using Type = T*;
};
template <class E>
struct SlotParam<ArrayView<E>&> {
    using Type = tagSAFEARRAY**;
};
template <>
struct SlotParam<DeviceContext&> {
    using Type = int32_t*;
};
template <>
struct SlotParam<DeviceContext*> {
    using Type = int32_t;
};

// The [out, retval] pointer a slot declares for a result, matching `Result<R>::type`.
template <class R>
using SlotResult = std::conditional_t<
    Result<R>::variant, tagVARIANT,
    std::conditional_t<Result<R>::type == ValueType::Int32, int32_t,
                       std::conditional_t<Result<R>::type == ValueType::Int16, int16_t, double>>>;
#endif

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

#ifdef _WIN32
    static long __stdcall slot(AutomationObject* self, typename SlotParam<A>::Type... args) {
        void* const addresses[] = {&args..., nullptr};
        return self->call(*self, &invoke, addresses, nullptr);
    }

    static long __stdcall slotWithResult(AutomationObject* self,
                                         typename SlotParam<A>::Type... args,
                                         SlotResult<R>* result) {
        void* const addresses[] = {&args..., nullptr};
        return self->call(*self, &invoke, addresses, result);
    }

    static MethodInfo::VtableSlot vtableSlot() {
        if constexpr (std::is_void_v<R>) {
            return reinterpret_cast<MethodInfo::VtableSlot>(&slot);
        } else {
            return reinterpret_cast<MethodInfo::VtableSlot>(&slotWithResult);
        }
    }
#endif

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
            &Binding::invoke,
#ifdef _WIN32
            Binding::vtableSlot()
#endif
    };
}

template <auto M>
MethodInfo method(const char* name, int32_t dispId) {
    using Binding = binding::Member<M>;
    static_assert(Binding::arity == 0, "name the parameters");
    using R = typename Binding::ReturnType;
    return {name,
            dispId,
            {},
            binding::Result<R>::type,
            binding::Result<R>::variant,
            &Binding::invoke,
#ifdef _WIN32
            Binding::vtableSlot()
#endif
    };
}

template <class C>
std::unique_ptr<Plugin> create() {
    return std::make_unique<C>();
}

}  // namespace zv
