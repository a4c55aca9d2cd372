// MENTORI's settings in its section of the plug-in's settings file.
#include <cmath>

#include "plugins/common/settings.h"
#include "plugins/utility/chamfill/chamfer/chamfer_state.h"

namespace chamfill {

namespace {

int32_t chamfer_setting_int(const char* key, int32_t fallback, int32_t high)
{
    // Clamps instead of falling back: with high 2, a stored 5 reads as 2 and a stored -1 as 0.
    const int32_t v = plugkit::truncated(plugkit::read_number(key, fallback));
    return v < 0 ? 0 : v > high ? high : v;
}

double chamfer_setting_length(const char* key, double fallback)
{
    const double v = plugkit::read_number(key, fallback);
    // Only NaN and the infinities are replaced; zero and negative lengths pass through unchanged.
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

ChamferModule& chamfer_module()
{
    // One instance, created on the first call; callers get a reference, so setbacks written by the
    // rubber band are seen by whoever reads the state next.
    static ChamferModule module;
    return module;
}

void load_chamfer_settings(ChamferSettings& s)
{
    // The fallbacks come from a fresh ChamferSettings, not from s, so values left in s by an
    // earlier run do not carry over.
    const ChamferSettings d;
    s.mentori_type = chamfer_setting_int("mentori_type", d.mentori_type, 2);
    s.sw_kado = chamfer_setting_int("mentori_sw_kado", d.sw_kado, 2);
    s.sw_maru = chamfer_setting_int("mentori_sw_maru", d.sw_maru, 2);
    s.sw_heko = chamfer_setting_int("mentori_sw_heko", d.sw_heko, 2);
    s.dist1_kado = chamfer_setting_length("mentori_dist1_kado", d.dist1_kado);
    s.dist2_kado = chamfer_setting_length("mentori_dist2_kado", d.dist2_kado);
    s.dist1_maru = chamfer_setting_length("mentori_dist1_maru", d.dist1_maru);
    s.dist1_heko = chamfer_setting_length("mentori_dist1_heko", d.dist1_heko);
    s.dist2_heko = chamfer_setting_length("mentori_dist2_heko", d.dist2_heko);
    s.heko_type = chamfer_setting_int("heko_type", d.heko_type, 1);
    s.active_mode = chamfer_setting_int("active_mode", d.active_mode, 1);
}

void save_chamfer_settings(const ChamferSettings& s)
{
    // The keys must match those in load_chamfer_settings, or a saved value is not found again.
    // Nothing is clamped here; the limits apply on reading.
    plugkit::write_number("mentori_type", s.mentori_type);
    plugkit::write_number("mentori_sw_kado", s.sw_kado);
    plugkit::write_number("mentori_sw_maru", s.sw_maru);
    plugkit::write_number("mentori_sw_heko", s.sw_heko);
    plugkit::write_number("mentori_dist1_kado", s.dist1_kado);
    plugkit::write_number("mentori_dist2_kado", s.dist2_kado);
    plugkit::write_number("mentori_dist1_maru", s.dist1_maru);
    plugkit::write_number("mentori_dist1_heko", s.dist1_heko);
    plugkit::write_number("mentori_dist2_heko", s.dist2_heko);
    plugkit::write_number("heko_type", s.heko_type);
    plugkit::write_number("active_mode", s.active_mode);
}

int32_t chamfer_input_mode(const ChamferSettings& s)
{
    // Each type has its own mode, so changing the type leaves the other types' choices alone. An
    // unknown type counts as straight.
    switch (s.mentori_type) {
    case kRoundCorner: return s.sw_maru;
    case kNotchedCorner: return s.sw_heko;
    default: return s.sw_kado;
    }
}

}  // namespace chamfill
