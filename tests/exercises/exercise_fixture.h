#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <variant>

#include "core/simulator.h"
#include "exercises/exercise_file.h"

namespace t4200 {

// A started simulator whose tables check the numbers of an exercise file.
// A table case's test name: its description with every other character than a letter or digit
// as '_'.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& case_info) {
    std::string name(case_info.param.Name);
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return name;
}

class ExerciseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(simulator.Start("/usr/bin/t4200sim-cli"), std::nullopt); }

    // The exercise of a file that must be good.
    Exercise Parsed(std::string_view text) {
        auto result = ParseExercise(text, simulator.Drive());
        if (const auto* error = std::get_if<ExerciseFileError>(&result)) {
            ADD_FAILURE() << error->Message();
            return {};
        }
        return std::get<Exercise>(std::move(result));
    }

    Simulator simulator{3};
};

}  // namespace t4200
