#pragma once
// The four requests started from the plug-in's menus besides new and edit:
// a style set applied to an equation, an equation converted to text, the
// selected text or graphic converted to an equation. Each answers 1 when a
// request thread was registered, else 0. An item whose earlier request is
// still under way gets no second one: the user is told so instead.
#include "platform/pagehost/PageHostTypes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vorne::qxplugin {

struct PluginContext;

// Mode 5, with the link's style-set name; refused for an item without an
// equation EPS.
std::int16_t ApplyStyleToEquation(PluginContext& context, const pagehost::ItemRef& item);
// Mode 6; refused for an item without an equation EPS.
std::int16_t ConvertEqToText(PluginContext& context, const pagehost::ItemRef& item);
// Mode 8; refused for an item without a readable graphic.
std::int16_t ConvertSelectedGraphicObjToEq(PluginContext& context, const pagehost::ItemRef& item);
// Mode 7: the empty equation is put inline at the text selection first,
// then `takeTextAway` runs (false: no request); the request carries the
// text and the new item.
std::int16_t ConvertSelectedTextToEquation(
    PluginContext& context, const std::string& text,
    const std::function<bool(const pagehost::ItemRef& placeholder)>& takeTextAway = nullptr);

}  // namespace vorne::qxplugin
