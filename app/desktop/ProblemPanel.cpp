/*
 * Draws the problem text on a dark red box at the top of the frame, below a fixed title. Show
 * keeps the text and Draw lays it out afresh on each call; an empty text is the hidden state.
 */
#include "app/desktop/ProblemPanel.h"

#include <algorithm>
#include <cfloat>

#include "engine/content/ContentErrors.h"

namespace desktop {
namespace {

constexpr float TextPixels = 18.0f;
constexpr float Margin = 12.0f;
constexpr ImU32 Backdrop = IM_COL32(40, 0, 0, 225);
constexpr ImU32 Heading = IM_COL32(255, 150, 130, 255);
constexpr ImU32 Body = IM_COL32(255, 255, 255, 255);
constexpr const char* Title = "The content has problems; the last good scene plays on until they are mended:";

}  // namespace

void ProblemPanel::Show(const engine::ContentErrors& problems) { _text = problems.ToString(); }

void ProblemPanel::Draw(ImDrawList& drawList, const FontSet& fonts, int width) const {
  if (_text.empty()) return;
  ImFont* font = fonts.For(TextPixels);
  // The text sits two margins in from either side, so 800 pixels leave 752; the floor of 144 keeps
  // a narrow window from wrapping at almost nothing.
  const float wrap = std::max(static_cast<float>(width) - 4.0f * Margin, TextPixels * 8.0f);
  const ImVec2 title = font->CalcTextSizeA(TextPixels, FLT_MAX, wrap, Title);
  const ImVec2 body = font->CalcTextSizeA(TextPixels, FLT_MAX, wrap, _text.data(), _text.data() + _text.size());
  const ImVec2 textAt(2.0f * Margin, 2.0f * Margin);
  const ImVec2 bodyAt(textAt.x, textAt.y + title.y + TextPixels * 0.5f);
  // Drawn first, as later items in the list cover earlier ones.
  drawList.AddRectFilled(ImVec2(Margin, Margin),
                         ImVec2(static_cast<float>(width) - Margin, bodyAt.y + body.y + Margin), Backdrop, 6.0f);
  drawList.AddText(font, TextPixels, textAt, Heading, Title, nullptr, wrap);
  drawList.AddText(font, TextPixels, bodyAt, Body, _text.data(), _text.data() + _text.size(), wrap);
}

}  // namespace desktop
