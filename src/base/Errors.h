#pragma once

#include <stdexcept>
#include <string>

namespace wl {

// A file could not be opened, read or written. The message names the file.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text could not be converted to a number or truth value,
// e.g. "'abc' is not a valid integer value".
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace wl
