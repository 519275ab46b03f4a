#pragma once

namespace dovrask {

/// What the career needs to know of the shop's catalogue.
struct IAPSku {
    /// The colour editor is sold in the shop rather than for gold. There is no shop yet.
    static inline bool colorEditorAsInApp = false;
};

}  // namespace dovrask
