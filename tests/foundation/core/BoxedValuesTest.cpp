// Boxed values and the value-or-default conversions.
#include "foundation/core/BoxedValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vemo_test {

using namespace vemo;

namespace {

// Answers every cast through another object.
class CDelegating : public CObject
{
public:
    // Keeps its target alive through a P.
    explicit CDelegating(IBase* target) : m_target(target) {}

    // Returns true and names the target as delegate for every requested type, so conversions end
    // up reading the target.
    bool QueryCast(const std::type_info&, IBase*& delegate, CastAlternative*&) override
    {
        delegate = m_target;
        return true;
    }

private:
    P<IBase> m_target;
};

} // namespace

// Try forms return true and write the converted value, or return false and write the default.
// Doubles truncate toward zero.
TEST(BoxedValuesTest, TryFormsWriteTheValueOrTheDefault)
{
    std::int32_t intValue = 0;
    EXPECT_TRUE(TryGetInt(CDouble::Create(-2.9), intValue, 7));
    EXPECT_EQ(intValue, -2);
    // A boxed bool does not convert to an integer.
    EXPECT_FALSE(TryGetInt(CBool::Create(true), intValue, 7));
    EXPECT_EQ(intValue, 7);
    EXPECT_FALSE(TryGetInt(nullptr, intValue, 8));
    EXPECT_EQ(intValue, 8);

    bool flag = true;
    // Nor does a boxed int convert to bool, so flag takes the default, false.
    EXPECT_FALSE(TryGetBool(CInt::Create(1), flag, false));
    EXPECT_FALSE(flag);

    double number = 0;
    EXPECT_TRUE(TryGetDouble(CInt::Create(-5), number, 1.0));
    EXPECT_EQ(number, -5.0);
}

// Conversions read the delegate's boxed int64.
TEST(BoxedValuesTest, ConversionsFollowADelegate)
{
    P<CDelegating> wrapper = NewObject<CDelegating>(CInt64::Create(1234567890123LL));
    EXPECT_EQ(GetInt64(wrapper, 0), 1234567890123LL);
    EXPECT_EQ(GetDouble(wrapper, 0.0), 1234567890123.0);
}

// Out-of-range floating-point values clamp to the nearest integer limit. NaN gives 0, not the
// default.
TEST(BoxedValuesTest, FloatingPointBeyondTheIntegerRangeSaturates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(GetInt(CDouble::Create(-1e300), 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(GetInt(CFloat::Create(3e9f), 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(GetInt64(CDouble::Create(1e19), 0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(GetInt(CDouble::Create(nan), 5), 0);
}

// Set replaces the boxed value in place, and the free conversions see the new value.
TEST(BoxedValuesTest, SetChangesTheBoxedValue)
{
    P<CFloat> value = CFloat::Create(1.25f);
    value->Set(-0.5f);
    EXPECT_EQ(value->Get(), -0.5f);
    EXPECT_EQ(GetFloat(value, 0.0f), -0.5f);
}

} // namespace vemo_test
