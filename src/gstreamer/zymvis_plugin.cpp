// libgstzymvis: every visualisation of our three plug-in libraries as a GStreamer element.

#include <gst/gst.h>

#include "gstreamer/element_table.h"
#include "gstreamer/visualizer.h"

namespace {

gboolean pluginInit(GstPlugin* plugin) {
    bool registered = true;
    for (const zv::gstreamer::ElementDescription& description : zv::gstreamer::elementTable) {
        registered = zv::gstreamer::registerElement(plugin, description) && registered;
    }
    return registered;
}

}  // namespace

GST_PLUGIN_DEFINE(GST_VERSION_MAJOR, GST_VERSION_MINOR, zymvis,
                  "Music visualisations of the zymvis plug-in libraries", pluginInit,
                  ZYMVIS_VERSION, "unknown", "zymvis", "zymvis")
