// Boxed values and the value-or-default conversions.
#include "foundation/collections/BoxedValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vemo_test {

using namespace vemo;

namespace {

// Answers every cast through another object.
class CDelegating : public CObject
{
public:
    // The target is kept in a P<IBase> for the wrapper's whole life, so the delegate that
    // QueryCast hands out stays alive while conversions read through it.
    explicit CDelegating(IBase* target) : m_target(target) {}

    // Every requested type is handed to m_target and the call returns true. The wrapper implements
    // no boxed interface itself, so a conversion can only reach a value by following this
    // delegate.
    bool QueryCast(const std::type_info&, IBase*& delegate, CastAlternative*&) override
    {
        delegate = m_target;
        return true;
    }

private:
    P<IBase> m_target;
};

} // namespace

TEST(BoxedValuesTest, TryFormsWriteTheValueOrTheDefault)
{
    std::int32_t intValue = 0;
    // -2.9 becomes -2, so the double-to-int conversion drops the fraction toward zero rather than
    // rounding or flooring, both of which would give -3.
    EXPECT_TRUE(TryGetInt(CDouble::Create(-2.9), intValue, 7));
    EXPECT_EQ(intValue, -2);
    // A boxed bool is not read as an int: the call returns false and still overwrites intValue,
    // changing it from -2 to the default 7.
    EXPECT_FALSE(TryGetInt(CBool::Create(true), intValue, 7));
    EXPECT_EQ(intValue, 7);
    EXPECT_FALSE(TryGetInt(nullptr, intValue, 8));
    EXPECT_EQ(intValue, 8);

    bool flag = true;
    // Likewise a boxed int 1 is not taken as a bool, and flag goes from true to the default false.
    EXPECT_FALSE(TryGetBool(CInt::Create(1), flag, false));
    EXPECT_FALSE(flag);

    double number = 0;
    EXPECT_TRUE(TryGetDouble(CInt::Create(-5), number, 1.0));
    EXPECT_EQ(number, -5.0);
}

// One boxed interface each, with a fixed value.
class CIntPart : public virtual IInt
{
public:
    void Set(std::int32_t) override {}
    std::int32_t Get() override { return 1; }
};

class CInt64Part : public virtual IInt64
{
public:
    void Set(std::int64_t) override {}
    // 0x700000002 is 7 * 2^32 + 2. Read as int32 it gives 2 and read as floating point
    // 30064771074, so each case in the table below shows whether the int64 interface was the one
    // used.
    std::int64_t Get() override { return 0x700000002LL; }
};

class CDoublePart : public virtual IDouble
{
public:
    void Set(double) override {}
    double Get() override { return 3.75; }
};

class CFloatPart : public virtual IFloat
{
public:
    void Set(float) override {}
    float Get() override { return 4.5f; }
};

class CBoolPart : public virtual IBool
{
public:
    void Set(bool) override {}
    bool Get() override { return true; }
};

// Implements every boxed interface but offers only those it is told to
// (i int, l int64, d double, f float, b bool) and refuses casts to the
// others, so that one object can offer any mix of them.
class CManyValues : public CObject, public CIntPart, public CInt64Part, public CDoublePart, public CFloatPart,
                    public CBoolPart
{
public:
    explicit CManyValues(const char* offered) : m_offered(offered) {}

    // The table maps each boxed interface to its letter, and the cast succeeds only if that letter
    // is in m_offered.
    bool QueryCast(const std::type_info& target, IBase*&, CastAlternative*&) override
    {
        const struct
        {
            const std::type_info& type;
            char letter;
        } interfaces[] = { { typeid(IInt), 'i' }, { typeid(IInt64), 'l' }, { typeid(IDouble), 'd' },
                           { typeid(IFloat), 'f' }, { typeid(IBool), 'b' } };
        for (const auto& entry : interfaces) {
            if (entry.type == target)
                return m_offered.find(entry.letter) != std::string::npos;
        }
        // Types outside the five boxed interfaces are never refused, so casts to the object's
        // other bases still succeed.
        return true;
    }

private:
    std::string m_offered;
};

TEST(BoxedValuesTest, EachConversionTriesTheInterfacesInItsOrder)
{
    const struct
    {
        const char* offered;
        std::int32_t asInt;
        std::int64_t asInt64;
        float asFloat;
        double asDouble;
        bool asBool;
    } cases[] = {
        { "ildfb", 1, 0x700000002LL, 4.5f, 3.75, true },
        { "ld", 2, 0x700000002LL, 3.75f, 3.75, false },
        { "df", 3, 3, 4.5f, 3.75, false },
        { "id", 1, 3, 3.75f, 3.75, false },
        { "if", 1, 1, 4.5f, 4.5, false },
        { "li", 1, 0x700000002LL, 30064771074.0f, 30064771074.0, false },
        { "f", 4, 4, 4.5f, 4.5, false },
        { "b", -9, -9, -9.0f, -9.0, true },
        { "", -9, -9, -9.0f, -9.0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered);
        P<CManyValues> object = NewObject<CManyValues>(c.offered);
        // Read from the table, GetInt tries int, int64, double, then float; "f" gives 4 from 4.5;
        // a bool alone is ignored and the default -9 comes back.
        EXPECT_EQ(GetInt(object, -9), c.asInt);
        // GetInt64 tries int64, then double, then int, then float: "id" gives 3 from 3.75 rather
        // than the int's 1, and "if" gives the int's 1 rather than 4.
        EXPECT_EQ(GetInt64(object, -9), c.asInt64);
        // GetFloat tries float, double, int64, then int: "ld" gives 3.75 rather than the int64
        // value, and "li" gives the int64 value rather than 1.
        EXPECT_EQ(GetFloat(object, -9.0f), c.asFloat);
        EXPECT_EQ(GetDouble(object, -9.0), c.asDouble);
        // Only IBool feeds GetBool, and every case without 'b' yields the default false.
        EXPECT_EQ(GetBool(object, false), c.asBool);
    }
}

TEST(BoxedValuesTest, ConversionsFollowADelegate)
{
    // 1234567890123 is beyond the int32 range but exact in a double, so both readings must come
    // from the delegated int64 unchanged.
    P<CDelegating> wrapper = NewObject<CDelegating>(CInt64::Create(1234567890123LL));
    EXPECT_EQ(GetInt64(wrapper, 0), 1234567890123LL);
    EXPECT_EQ(GetDouble(wrapper, 0.0), 1234567890123.0);
}

TEST(BoxedValuesTest, FloatingPointBeyondTheIntegerRangeSaturates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // -1e300 clamps to the int32 minimum, 3e9 is above 2147483647 and clamps to the maximum, and
    // 1e19 is above the int64 maximum of about 9.22e18.
    EXPECT_EQ(GetInt(CDouble::Create(-1e300), 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(GetInt(CFloat::Create(3e9f), 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(GetInt64(CDouble::Create(1e19), 0), std::numeric_limits<std::int64_t>::max());
    // A NaN converts to 0 rather than the default 5, so the value counts as read.
    EXPECT_EQ(GetInt(CDouble::Create(nan), 5), 0);
}

TEST(BoxedValuesTest, SetChangesTheBoxedValue)
{
    P<CFloat> value = CFloat::Create(1.25f);
    value->Set(-0.5f);
    EXPECT_EQ(value->Get(), -0.5f);
    EXPECT_EQ(GetFloat(value, 0.0f), -0.5f);
}

} // namespace vemo_test
