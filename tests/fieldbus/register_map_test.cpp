/*
 * Checks how a drive's parameters and monitors are laid out as registers and how values are
 * converted to and from them. Each test builds the map from a started simulator, looks up fields
 * by parameter number and then tests their addresses, the collision report or the register words.
 */
#include "fieldbus/register_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/simulator.h"
#include "parameters/parameter_table.h"

namespace t4200 {
namespace {

class RegisterMapTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(simulator_.Start("/usr/bin/t4200sim"), std::nullopt); }

    // Status fields are passed over, so only parameters and monitors are matched. The reference
    // points into the map, which must outlive it. A missing number records a failure and returns
    // the first field so the test can go on, which needs a map with at least one field.
    const RegisterField& FieldOf(const RegisterMap& map, std::string_view number) {
        const ParameterNumber wanted = *ParseParameterNumber(number);
        for (const RegisterField& field : map.Fields) {
            if (field.Kind != RegisterKind::Status && field.Number == wanted) {
                return field;
            }
        }
        ADD_FAILURE() << number << " is not in the map";
        return map.Fields.front();
    }

    Simulator simulator_;
};

TEST_F(RegisterMapTest, NoTwoFieldsShareARegisterAndNoParameterEntersOurBlock) {
    const RegisterMap map = BuildRegisterMap(simulator_.Drive());
    EXPECT_EQ(MapCollisions(map), std::vector<std::string>{});
    // Every parameter a menu lists is in it, at its catalogue address unless it is wide.
    std::size_t parameters = 0;
    for (const ParameterEntry& entry : simulator_.Drive().ParameterTable) {
        // Selects the entries the map is expected to hold, counted here for the comparison at the
        // end.
        if (entry.Hidden == 0 && entry.GroupLetter != '-' && entry.Variants.test(0)) {
            ++parameters;
            const RegisterField& field = FieldOf(map, FormatParameterNumber(entry.Number()));
            EXPECT_EQ(field.Address, field.Words == 1 ? entry.Address : field.Address)
                << FormatParameterNumber(entry.Number());
        }
    }
    std::size_t mapped_parameters = 0;
    for (const RegisterField& field : map.Fields) {
        mapped_parameters += field.Kind == RegisterKind::Parameter ? 1 : 0;
    }
    // The loop above found every expected entry in the map. Equal counts then show that the map
    // holds no further parameters. Monitors are not counted.
    EXPECT_EQ(mapped_parameters, parameters);
}

TEST_F(RegisterMapTest, FindsTheCollisions) {
    RegisterMap map = BuildRegisterMap(simulator_.Drive());
    // A copy, not a reference: map.Fields is replaced below, which would leave a reference
    // dangling.
    RegisterField wide = FieldOf(map, "C5-03");
    ASSERT_EQ(wide.Words, 2);
    EXPECT_EQ(wide.Address, kFirstWideRegister);
    RegisterField next = FieldOf(map, "A1-01");
    // The wide field covers registers 24 and 25, so placing A1-01 on its last register makes them
    // overlap on 25.
    next.Address = wide.Last();
    RegisterField inside = next;
    inside.Address = kOwnBlockLast;
    map.Fields = {wide, next, inside};
    // A1-01 at 25 is reported twice, for sharing a register and for lying in the block. The wide
    // field lies there too but is not reported. The whole list is compared, so the order of the
    // messages counts.
    EXPECT_EQ(MapCollisions(map),
              (std::vector<std::string>{"A1-01 at 25 shares a register with C5-03",
                                        "A1-01 at 25 lies in our own block",
                                        "A1-01 at 255 lies in our own block"}));
}

TEST_F(RegisterMapTest, ScalesTheValueAndWidensOnlyWhatOneRegisterCannotHold) {
    const RegisterMap map = BuildRegisterMap(simulator_.Drive());
    struct Case {
        std::string_view Number;
        float Value;
        std::vector<std::uint16_t> Words;
    };
    // Words hold the value times the field's scale. For B5-07, -1.5 times 10 is -15, or 0xFFF1.
    // For C5-03, 300 times 1000 is 300,000, which is 4 times 65536 plus 0x93E0. Its small value
    // 0.3 still takes two words, because the width belongs to the field and not to the value.
    const std::vector<Case> cases = {
        {"A1-01", 2.0F, {2}},      {"C1-01", 10.0F, {100}},
        {"C1-01", 600.0F, {6000}}, {"B5-07", -1.5F, {0xFFF1}},           // two's complement
        {"B5-07", 100.0F, {1000}}, {"C5-03", 300.0F, {0x0004, 0x93E0}},  // 300,000, high word first
        {"C5-03", 0.3F, {0, 300}},
    };
    for (const Case& c : cases) {
        const RegisterField& field = FieldOf(map, c.Number);
        EXPECT_EQ(field.Words, c.Words.size()) << c.Number;
        EXPECT_EQ(EncodeRegisters(field, c.Value), c.Words) << c.Number << " = " << c.Value;
        EXPECT_FLOAT_EQ(DecodeRegisters(field, c.Words), c.Value) << c.Number;
    }
    // A monitor is held to its one register rather than wrapping around.
    const RegisterField& monitor = FieldOf(map, "U1-01");
    EXPECT_EQ(monitor.Kind, RegisterKind::Monitor);
    EXPECT_EQ(monitor.Address, kFirstMonitorRegister);
    // U1-01 has a scale of 100, so 1000 would need 100,000 and is held at 65535. Below zero it is
    // held at 0.
    EXPECT_EQ(EncodeRegisters(monitor, 1000.0F), std::vector<std::uint16_t>{65535});
    EXPECT_EQ(EncodeRegisters(monitor, -1.0F), std::vector<std::uint16_t>{0});
}

}  // namespace
}  // namespace t4200
