#include "api/view_json.hpp"

namespace courtlark {

Json emptyPanelJson(const EmptyPanel& panel) {
  Json out = {{"icon", panel.icon}, {"heading", panel.heading}};
  if (panel.text) out["text"] = *panel.text;
  if (panel.button) {
    out["button"] = {{"label", panel.button->label}, {"target", panel.button->target}};
  }
  return out;
}

}  // namespace courtlark
