#pragma once

#include <stdexcept>
#include <string>

namespace t4200 {

// A built-in table that is inconsistent. The text is shown in an error box and the program ends.
class TableDefinitionError : public std::runtime_error {
public:
    explicit TableDefinitionError(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace t4200
