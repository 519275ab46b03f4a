#pragma once

namespace dovrask {

/// Lent with a message, for the receiver to answer in.
struct BoolRef {
    bool val = false;
};

struct Vector2Int {
    int x = 0;
    int y = 0;

    bool operator==(const Vector2Int&) const = default;
};

}  // namespace dovrask
