#pragma once

#include <gst/gst.h>

#include "gstreamer/element_table.h"

namespace zv::gstreamer {

// Registers the element `description` with `plugin`: a GstAudioVisualizer that shows the
// plug-in class it names.
bool registerElement(GstPlugin* plugin, const ElementDescription& description);

}  // namespace zv::gstreamer
