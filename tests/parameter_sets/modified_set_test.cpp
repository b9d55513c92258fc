// A set saved with only its modified parameters must reload to the drive that was saved, for any
// valid set: tried over many generated ones, since the failures hide in rare combinations of
// initialization code, control method and values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "operator/number_text.h"
#include "operator/parameter_store.h"
#include "parameter_sets/set_check.h"
#include "parameter_sets/set_compare.h"
#include "set_fixture.h"

namespace t4200 {
namespace {

constexpr int kGeneratedSets = 600;

class SetGenerator {
public:
    explicit SetGenerator(const DriveState& fresh) : fresh_(fresh) {}

    // The text of a set file every line of which the drive takes: random lines, less those a
    // check refuses.
    std::string Next() {
        static constexpr int kCodes[] = {1110, 2220, 3330, 4440, 5550};
        static constexpr int kMethods[] = {0, 2, 5};
        const int method = kMethods[Pick(3)];
        std::vector<std::string> lines = {
            "A1-03 = " + std::to_string(kCodes[Pick(5)]),
            "A1-02 = " + std::to_string(method),
        };
        const int column = *ControlMethodColumnOf(static_cast<float>(method));
        const int count = 1 + Pick(40);
        std::set<std::uint16_t> chosen;
        for (int i = 0; i < count; ++i) {
            const ParameterEntry& entry = fresh_.ParameterTable[static_cast<std::size_t>(
                Pick(static_cast<int>(fresh_.LastBuiltListNo)))];
            const ParameterNumber number = entry.Number();
            if (entry.GroupLetter == '-' || number == kInitializeParameters ||
                number == kControlMethodSelection ||
                !IsParameterAvailableIn(fresh_, entry, column) ||
                !chosen.insert(entry.ListNo).second) {
                continue;
            }
            lines.push_back(FormatParameterNumber(number) + " = " + Value(entry, column));
        }
        return WithoutRefusedLines(lines);
    }

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    std::string Value(const ParameterEntry& entry, int column) {
        if (entry.EditType == edit_type::kSelection) {
            std::vector<int> codes;
            for (const SelectionItem& item : entry.SelItems) {
                if (item.Modes[static_cast<std::size_t>(column)] != 0) {
                    codes.push_back(item.Code);
                }
            }
            return codes.empty()
                       ? "0"
                       : std::to_string(
                             codes[static_cast<std::size_t>(Pick(static_cast<int>(codes.size())))]);
        }
        if (entry.EditType == edit_type::kParameterAddress) {
            const ParameterEntry& target = fresh_.ParameterTable[static_cast<std::size_t>(
                Pick(static_cast<int>(fresh_.LastBuiltListNo)))];
            return Pick(4) == 0 ? "65535" : std::to_string(target.Address);
        }
        const int decimals = DecimalsOfStep(entry.RangeStep);
        const double scale = std::pow(10.0, decimals);
        // The default, an end of the range or any step between, so that many values equal what
        // some initialization gives.
        switch (Pick(4)) {
            case 0:
                return FixedText(entry.Values[static_cast<std::size_t>(column)], decimals);
            case 1:
                return FixedText(Pick(2) == 0 ? entry.MinValue : entry.MaxValue, decimals);
            default: {
                const auto steps = static_cast<int>((entry.MaxValue - entry.MinValue) * scale);
                return FixedText(entry.MinValue + Pick(steps + 1) / scale, decimals);
            }
        }
    }

    std::string WithoutRefusedLines(std::vector<std::string> lines) const {
        for (;;) {
            std::string text = SetText("");
            for (const std::string& line : lines) {
                text += line + '\n';
            }
            const auto problems = CheckSetFile(fresh_, ParseSetFile(text), false);
            if (problems.empty()) {
                return text;
            }
            constexpr int kHeaderLines = 3;
            std::set<int> refused;
            for (const SetProblem& problem : problems) {
                refused.insert(problem.Line - kHeaderLines - 1);
            }
            std::vector<std::string> kept;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (i < 2 || refused.count(static_cast<int>(i)) == 0) {
                    kept.push_back(lines[i]);
                }
            }
            if (kept.size() == lines.size()) {
                return text;  // a frame line refused: the load below names it
            }
            lines = std::move(kept);
        }
    }

    const DriveState& fresh_;
    std::mt19937 random_{24};
};

TEST(ModifiedSetTest, EveryValidSetSavedAsModifiedReloadsToTheDriveThatWasSaved) {
    Simulator model;
    StartDrive(model);
    SetGenerator generator(model.Drive());
    int failed = 0;
    for (int i = 0; i < kGeneratedSets; ++i) {
        const std::string set = generator.Next();
        Simulator original;
        StartDrive(original);
        ASSERT_THAT(LoadSet(original, set).Problems, ::testing::IsEmpty()) << set;
        const std::string saved = SaveSet(original, SetContents::Modified);

        Simulator copy;
        StartDrive(copy);
        ASSERT_THAT(LoadSet(copy, saved).Problems, ::testing::IsEmpty()) << saved;
        const std::vector<CompareRow> rows =
            CompareSets(original.Drive(), DriveSet(original.Drive()), DriveSet(copy.Drive()));
        const bool same = std::none_of(rows.begin(), rows.end(),
                                       [](const CompareRow& row) { return row.Differs; }) &&
                          copy.Drive().ControlMethodColumn == original.Drive().ControlMethodColumn;
        if (!same && ++failed <= 3) {
            ADD_FAILURE() << "loaded:\n"
                          << set << "saved:\n"
                          << saved << "reloaded differs:\n"
                          << DifferenceTable(rows, "saved", "reloaded");
        }
    }
    EXPECT_EQ(failed, 0) << "of " << kGeneratedSets << " sets";
}

}  // namespace
}  // namespace t4200
