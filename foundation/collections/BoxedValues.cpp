/*
 * Creates boxed values and reads a number or a boolean out of any object. Each try form hands
 * TryRead a list of interfaces; TryRead turns a null object away, then ReadFirst casts to each
 * interface in the listed order and converts the first one offered through ConvertNumber. The Get
 * forms call the try forms and drop their answer. The order of the list decides which value wins
 * when an object offers several interfaces.
 */
#include "foundation/collections/BoxedValues.h"

#include "foundation/core/Cast.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace vemo {

P<CInt> CInt::Create(std::int32_t value)
{
    return NewObject<CInt>(value);
}

P<CInt64> CInt64::Create(std::int64_t value)
{
    return NewObject<CInt64>(value);
}

P<CFloat> CFloat::Create(float value)
{
    return NewObject<CFloat>(value);
}

P<CDouble> CDouble::Create(double value)
{
    return NewObject<CDouble>(value);
}

P<CBool> CBool::Create(bool value)
{
    return NewObject<CBool>(value);
}

namespace {

// A floating-point number truncated toward zero into an integer; numbers
// beyond the integer's range give its nearest end and NaN gives 0, where a
// plain conversion would be undefined.
template <class Value, class Source>
Value ConvertNumber(Source source)
{
    // Only a floating-point number going into an integer needs guarding; every other pairing,
    // including integer to floating-point, is the plain conversion below.
    if constexpr (std::is_integral<Value>::value && std::is_floating_point<Source>::value) {
        if (std::isnan(source))
            return 0;
        // The bounds are compared after conversion to the floating type, and >= catches the top
        // bound rounding up: a double of 3e9 into int32 gives 2147483647, while -2.7 passes both
        // tests and truncates to -2.
        if (source <= static_cast<Source>(std::numeric_limits<Value>::min()))
            return std::numeric_limits<Value>::min();
        if (source >= static_cast<Source>(std::numeric_limits<Value>::max()))
            return std::numeric_limits<Value>::max();
    }
    return static_cast<Value>(source);
}

// Tries the interfaces in order, each with its conversion; the first the
// object offers gives the value.
template <class Value>
bool ReadFirst(IBase*, Value&)
{
    // The end of the list: no interface matched.
    return false;
}

template <class Value, class Interface, class... Rest>
bool ReadFirst(IBase* object, Value& value)
{
    // A null result from Cast moves on to the next interface in the list.
    if (Interface* boxed = Cast<Interface>(object)) {
        value = ConvertNumber<Value>(boxed->Get());
        return true;
    }
    return ReadFirst<Value, Rest...>(object, value);
}

template <class Value, class... Interfaces>
bool TryRead(IBase* object, Value& value, Value defaultValue)
{
    // A null object never reaches the casts; on a null object or a miss the default overwrites
    // whatever was in value.
    if (object != nullptr && ReadFirst<Value, Interfaces...>(object, value))
        return true;
    value = defaultValue;
    return false;
}

} // namespace

bool TryGetBool(IBase* object, bool& value, bool defaultValue)
{
    // Only IBool is tried, so a boxed number gives the default.
    return TryRead<bool, IBool>(object, value, defaultValue);
}

bool TryGetInt(IBase* object, std::int32_t& value, std::int32_t defaultValue)
{
    // The exact type first, then the wider ones: a CDouble holding 7.9 gives 7.
    return TryRead<std::int32_t, IInt, IInt64, IDouble, IFloat>(object, value, defaultValue);
}

bool TryGetInt64(IBase* object, std::int64_t& value, std::int64_t defaultValue)
{
    return TryRead<std::int64_t, IInt64, IDouble, IInt, IFloat>(object, value, defaultValue);
}

bool TryGetFloat(IBase* object, float& value, float defaultValue)
{
    // The float form prefers IDouble to the integers, so a double is narrowed rather than an
    // integer converted.
    return TryRead<float, IFloat, IDouble, IInt64, IInt>(object, value, defaultValue);
}

bool TryGetDouble(IBase* object, double& value, double defaultValue)
{
    return TryRead<double, IDouble, IFloat, IInt64, IInt>(object, value, defaultValue);
}

bool GetBool(IBase* object, bool defaultValue)
{
    // The try form writes value in every case, so its answer is not needed here.
    bool value = defaultValue;
    TryGetBool(object, value, defaultValue);
    return value;
}

std::int32_t GetInt(IBase* object, std::int32_t defaultValue)
{
    std::int32_t value = defaultValue;
    TryGetInt(object, value, defaultValue);
    return value;
}

std::int64_t GetInt64(IBase* object, std::int64_t defaultValue)
{
    std::int64_t value = defaultValue;
    TryGetInt64(object, value, defaultValue);
    return value;
}

float GetFloat(IBase* object, float defaultValue)
{
    float value = defaultValue;
    TryGetFloat(object, value, defaultValue);
    return value;
}

double GetDouble(IBase* object, double defaultValue)
{
    double value = defaultValue;
    TryGetDouble(object, value, defaultValue);
    return value;
}

} // namespace vemo
