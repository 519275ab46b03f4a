#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "foundation/kinds.h"

namespace dovrask {

class Squadron;

enum class eTaskResult { none, completed, failed };

/// One objective of the current mission. It counts its targets through its squadron, or through the counters that
/// all trains, all convoys, all bridges and all of a town's buildings share.
class Task {
public:
    Task(eTask type, eqType target, int num) : type(type), eType(target), num(num) {}

    void Reset() { result = eTaskResult::none; }
    /// A result, once reached and announced on the radio, stays.
    eTaskResult GetResult(bool evaluate);

    int GetCount() const;
    int GetMax() const;
    std::string GetReason() const;
    /// "Destroy fighters 2/6"; empty once it has a result.
    std::string GetText() const;

    eTask type;
    eqType eType;
    int num;
    Ref<Squadron> squadron;

private:
    void Evaluate();

    eTaskResult result = eTaskResult::none;
};

}  // namespace dovrask
