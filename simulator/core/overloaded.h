#pragma once

namespace t4200 {

// One visitor of a std::variant from a lambda per alternative.
template <typename... Kinds>
struct Overloaded : Kinds... {
    using Kinds::operator()...;
};
// Spelled out: clang before 17 deduces no aggregate's template arguments from its initializers.
template <typename... Kinds>
Overloaded(Kinds...) -> Overloaded<Kinds...>;

}  // namespace t4200
