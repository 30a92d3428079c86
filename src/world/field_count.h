// The number of fields of a plain record, found at compile time: a record
// whose fields are listed by hand elsewhere (a file's lines, the fields a
// step keeps) checks its count beside the list, so that a field added to the
// record and not to the list stops the build.
#pragma once

#include <cstddef>

namespace yarne {

namespace field_count_detail {
// Stands for any one field in a brace initialiser; never called.
struct AnyField {
    template <typename T>
    operator T() const;
};
}  // namespace field_count_detail

// The most initialisers the record's braces take: one for each field (an
// array or a record field takes one as a whole).
template <typename Record, typename... Fields>
constexpr std::size_t FieldCount() {
    using field_count_detail::AnyField;
    if constexpr (requires { Record{Fields{}..., AnyField{}}; })
        return FieldCount<Record, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}

}  // namespace yarne
