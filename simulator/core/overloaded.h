#pragma once

namespace t4200 {

// One visitor of a std::variant from a lambda per alternative.
template <typename... Kinds>
struct Overloaded : Kinds... {
    using Kinds::operator()...;
};

}  // namespace t4200
