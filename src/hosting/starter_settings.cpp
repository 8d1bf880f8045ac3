#include "hosting/starter_settings.h"

#include <fstream>
#include <system_error>

#include "hosting/host_errors.h"

namespace zv::host {

namespace {

// In the order the plug-ins save their keys, with the line ends they write. The oscilloscope
// draws its solid double trace and the spectrum its bars from the bottom, as the README's
// pictures show them.
constexpr const char* starter =
    "[visOscillscope]\r\n"
    "Color1=65280\r\n"
    "Color2=65535\r\n"
    "Color3=255\r\n"
    "Double=True\r\n"
    "Style=2\r\n"
    "Data=1\r\n"
    "[visSpectrum]\r\n"
    "Zoom=3\r\n"
    "DrawStyle=0\r\n"
    "FillMode=0\r\n"
    "PosX=0\r\n"
    "PosY=2\r\n"
    "LowColor=65280\r\n"
    "MidColor=65535\r\n"
    "HightColor=255\r\n"
    "ShowBar=True\r\n"
    "BarNumber=32\r\n"
    "ScaleW=1\r\n"
    "ShowPeak=True\r\n"
    "PeakHeight=1\r\n"
    "PeakGradient=False\r\n"
    "PeakColor=16777215\r\n"
    "PeakInteval=25\r\n"
    "PeakDrop=4\r\n"
    "PeakDraw=0\r\n";

}  // namespace

void writeStarterSettings(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "Zym_vis.ini";
    std::error_code error;
    if (std::filesystem::exists(file, error) || error) {
        return;
    }
    std::ofstream out(file, std::ios::binary);
    out << starter;
    if (!out) {
        throw RuntimeFailure("cannot write the starter settings file " + file.string());
    }
}

}  // namespace zv::host
