#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace game::nrbf {

// A stream that does not hold together: what is wrong, and the byte offset where it was found.
class NrbfReadError : public std::runtime_error {
public:
    NrbfReadError(std::size_t offset, const std::string& message);

    std::size_t offset() const { return offset_; }
    // The message without the offset.
    const std::string& reason() const { return reason_; }

private:
    std::size_t offset_;
    std::string reason_;
};

}  // namespace game::nrbf
