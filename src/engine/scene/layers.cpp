/*
 * Finds layer numbers by name in the project's data, and reads sets of layers into bit masks.
 */
#include "engine/scene/layers.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace dovrask {

int LayerNumber(std::string_view name) {
    const Data* layer = Resources::Project()["layers"].Find(name);
    if (!layer) Log::ErrorOnce("There is no layer '{}'", name);
    return layer ? layer->As<int>() : 0;
}

int ReadLayer(const Data& name) {
    // Checked first, so that an unknown name is reported through the data that holds it.
    if (Resources::Project()["layers"].Find(name.text)) return LayerNumber(name.text);
    name.Fail(fmt::format("unknown layer '{}'", name.text));
    return 0;
}

LayerMask LayerMask::Named(std::string_view layer) {
    return Of(LayerNumber(layer));
}

void Read(const Data& data, LayerMask& mask) {
    if (data.IsMap()) {
        data.AllowOnly({"except"});
        mask = ~data["except"].As<LayerMask>();
    } else if (data.IsList()) {
        // Names are added to an empty set: layers 1 and 3 give 2 | 8 = 10.
        mask = {};
        for (const Data& name : data.items) mask = mask | name.As<LayerMask>();
    } else {
        mask = LayerMask::Of(ReadLayer(data));
    }
}

}  // namespace dovrask
