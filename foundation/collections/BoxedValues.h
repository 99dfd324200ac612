// Plain values as counted objects, so that they sit in the same containers as
// any other object, and the conversions that read a number or a boolean out
// of any object.
#pragma once

#include "foundation/core/Object.h"

#include <cstdint>

namespace vemo {

class IInt : public virtual IBase
{
public:
    virtual void Set(std::int32_t value) = 0;
    virtual std::int32_t Get() = 0;
};

class IInt64 : public virtual IBase
{
public:
    virtual void Set(std::int64_t value) = 0;
    virtual std::int64_t Get() = 0;
};

class IFloat : public virtual IBase
{
public:
    virtual void Set(float value) = 0;
    virtual float Get() = 0;
};

class IDouble : public virtual IBase
{
public:
    virtual void Set(double value) = 0;
    virtual double Get() = 0;
};

class IBool : public virtual IBase
{
public:
    virtual void Set(bool value) = 0;
    virtual bool Get() = 0;
};

// One boxed value: the interface's Set and Get over one field.
template <class Interface, class Value>
class TBoxedValue : public CObject, public virtual Interface
{
public:
    explicit TBoxedValue(Value value) : m_value(value) {}

    void Set(Value value) override { m_value = value; }
    Value Get() override { return m_value; }

private:
    Value m_value;
};

class CInt : public TBoxedValue<IInt, std::int32_t>
{
public:
    static P<CInt> Create(std::int32_t value);
    using TBoxedValue::TBoxedValue;
};

class CInt64 : public TBoxedValue<IInt64, std::int64_t>
{
public:
    static P<CInt64> Create(std::int64_t value);
    using TBoxedValue::TBoxedValue;
};

class CFloat : public TBoxedValue<IFloat, float>
{
public:
    static P<CFloat> Create(float value);
    using TBoxedValue::TBoxedValue;
};

class CDouble : public TBoxedValue<IDouble, double>
{
public:
    static P<CDouble> Create(double value);
    using TBoxedValue::TBoxedValue;
};

class CBool : public TBoxedValue<IBool, bool>
{
public:
    static P<CBool> Create(bool value);
    using TBoxedValue::TBoxedValue;
};

// Value-or-default: the try forms write the object's value and answer true
// when it offers a usable interface, else write the default and answer false.
// Numbers convert into each other (truncated toward zero into integers); a
// boolean is never read as a number nor a number as a boolean; a null object
// gives the default.
bool TryGetBool(IBase* object, bool& value, bool defaultValue);
bool TryGetInt(IBase* object, std::int32_t& value, std::int32_t defaultValue);
bool TryGetInt64(IBase* object, std::int64_t& value, std::int64_t defaultValue);
bool TryGetFloat(IBase* object, float& value, float defaultValue);
bool TryGetDouble(IBase* object, double& value, double defaultValue);

bool GetBool(IBase* object, bool defaultValue);
std::int32_t GetInt(IBase* object, std::int32_t defaultValue);
std::int64_t GetInt64(IBase* object, std::int64_t defaultValue);
float GetFloat(IBase* object, float defaultValue);
double GetDouble(IBase* object, double defaultValue);

} // namespace vemo
