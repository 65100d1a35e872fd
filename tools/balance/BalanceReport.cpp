/*
 * Turns the levels' runs and the purchases into a Markdown text and an SVG plot, both returned as
 * strings. Table cells pass through Cell, which takes the spread of one measure and formats it
 * with Number, while the plot maps win rates and median times to coordinates. Both methods are
 * const and can be called in either order. The Markdown links to balance.svg, so the plot has to
 * be stored under that name beside it to be shown.
 */
#include "tools/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

namespace {

// At most one decimal, none for a whole number, so the tables stay narrow.
std::string Number(double value) {
  // Rounding comes before the choice of precision: 66.67 prints as 66.7, while 99.96 becomes 100
  // and prints without a decimal.
  const double rounded = std::round(value * 10.0) / 10.0;
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(rounded == std::floor(rounded) ? 0 : 1);
  out << rounded;
  return out.str();
}

// Takes a fraction, so 2 wins of 3 print as 66.7 %.
std::string Percent(double rate) { return Number(rate * 100.0) + " %"; }

std::string Cell(const LevelRuns& level, double (*measure)(const SimResult&)) {
  // Leaves before asking for the spread, which needs at least one run to mean anything. Times of
  // 100, 120 and 80 print as 100 (80–120).
  if (level.runs.empty()) return "—";
  const Spread spread = level.Of(measure);
  return Number(spread.median) + " (" + Number(spread.min) + "–" + Number(spread.max) + ")";
}

// These functions give every measure the one signature that Cell and LevelRuns::Of take as a plain
// function pointer.
double GameTime(const SimResult& run) { return run.gameTime; }
double Kills(const SimResult& run) { return run.kills; }
double Damage(const SimResult& run) { return run.DamageTaken(); }
double Silver(const SimResult& run) { return run.silver; }
double Gold(const SimResult& run) { return run.gold; }
double AlliesDead(const SimResult& run) { return run.alliesDead; }

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  // The separator goes before every name but the first, so there is none to trim at the end.
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

// The plot's frame, in SVG user units.
constexpr double Width = 720.0;
constexpr double Height = 400.0;
constexpr double Left = 60.0;
constexpr double Right = 660.0;
constexpr double Top = 40.0;
// SVG's y grows downwards, so the bottom edge has the larger number; the plot area is 600 by 280.
constexpr double Bottom = 320.0;
constexpr double Inset = 30.0;  // keeps the first and last points off the axis labels
constexpr double TimeStep = 60.0;  // the time axis ends on a whole minute

}  // namespace

BalanceReport::BalanceReport(std::vector<LevelRuns> levels, std::vector<PurchaseStep> purchases, int seeds)
    : _levels(std::move(levels)), _purchases(std::move(purchases)), _seeds(seeds) {}

std::string BalanceReport::Markdown() const {
  std::ostringstream out;
  out << "# Balance report\n\n"
      << "The scripted player, seeds 1 to " << _seeds << " for each weapon the campaign holds at the level. "
      << "Cells give the median and, in brackets, the least and the most over the level's runs. "
      << "Damage taken is 100 minus the player's health at the end; silver and gold are what the run looted.\n\n"
      << "![Win rate and median game time per level](balance.svg)\n\n"
      << "## Levels\n\n"
      << "| Level | Weapons | Runs | Win rate | Game time (s) | Kills | Damage taken | Silver | Gold | Allies dead |\n"
      << "|---|---|---|---|---|---|---|---|---|---|\n";
  // A level without runs still gets its row, with 0 runs and dashes for the measures.
  for (const LevelRuns& level : _levels) {
    out << "| " << level.level << " | " << Joined(level.weapons) << " | " << level.runs.size() << " | "
        << Percent(level.WinRate()) << " | " << Cell(level, GameTime) << " | " << Cell(level, Kills) << " | "
        << Cell(level, Damage) << " | " << Cell(level, Silver) << " | " << Cell(level, Gold) << " | "
        << Cell(level, AlliesDead) << " |\n";
  }
  out << "\n## By weapon\n\n"
      << "| Level | Weapon | Runs | Win rate | Game time (s) | Damage taken |\n"
      << "|---|---|---|---|---|---|\n";
  for (const LevelRuns& level : _levels) {
    for (const std::string& weapon : level.weapons) {
      // Narrowed to one weapon's runs, so WinRate and Cell work here just as they do for a whole
      // level.
      const LevelRuns only = level.WithWeapon(weapon);
      out << "| " << level.level << " | " << weapon << " | " << only.runs.size() << " | " << Percent(only.WinRate())
          << " | " << Cell(only, GameTime) << " | " << Cell(only, Damage) << " |\n";
    }
  }
  out << "\n## The campaign's purse\n\n"
      << "After each level the median silver of its won runs goes to the purse, and the shop sells the dearest "
      << "weapon the purse affords, as the scripted player buys.\n\n"
      << "| After | Silver looted | Purse | Bought |\n"
      << "|---|---|---|---|\n";
  for (const PurchaseStep& step : _purchases) {
    out << "| " << step.level << " | " << step.silverLooted << " | " << step.purse << " | "
        << step.bought.value_or("—") << " |\n";
  }
  // Asked first so that the heading does not appear over an empty list.
  const bool anyFailed = std::ranges::any_of(_levels, [](const LevelRuns& level) { return level.failed > 0; });
  if (anyFailed) {
    out << "\n## Failed runs\n\n";
    for (const LevelRuns& level : _levels) {
      if (level.failed > 0) out << "- " << level.level << ": failed runs: " << level.failed << "\n";
    }
  }
  return out.str();
}

std::string BalanceReport::Svg() const {
  // Starting at one step keeps the axis at a minute or more, so the division by timeTop below is
  // never by zero, even when no level has runs.
  double longest = TimeStep;
  for (const LevelRuns& level : _levels) {
    if (!level.runs.empty()) longest = std::max(longest, level.Of(GameTime).median);
  }
  // Rounds up to whole steps: a longest median of 400 gives 7 steps, so 420.
  const double timeTop = std::ceil(longest / TimeStep) * TimeStep;
  const std::size_t count = _levels.size();
  const auto x = [&](std::size_t index) {
    const double first = Left + Inset;
    const double last = Right - Inset;
    // Three levels land at 90, 360 and 630. A single one goes to the middle, at 360, which also
    // avoids dividing by count - 1 = 0.
    return count < 2 ? (first + last) / 2.0
                     : first + (last - first) * static_cast<double>(index) / static_cast<double>(count - 1);
  };
  // Turns 0 to 1 into a height: 0 gives 320, 0.5 gives 180 and 1 gives 40.
  const auto y = [](double fraction) { return Bottom - (Bottom - Top) * fraction; };

  std::ostringstream out;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Width << "\" height=\"" << Height
      << "\" viewBox=\"0 0 " << Width << " " << Height << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<text x=\"" << Width / 2 << "\" y=\"20\" text-anchor=\"middle\" font-size=\"14\">"
      << "Win rate (circles, left axis) and median game time (squares, right axis)</text>\n"
      << "<g stroke=\"#999\">\n";
  for (int tick = 0; tick <= 4; ++tick) {
    const double fraction = tick / 4.0;
    out << "<line x1=\"" << Left << "\" x2=\"" << Right << "\" y1=\"" << y(fraction) << "\" y2=\"" << y(fraction)
        << "\" stroke-opacity=\"0.3\"/>\n";
  }
  out << "</g>\n";
  // A second loop, after the group is closed, because text inside it would inherit the grey stroke
  // of the lines.
  for (int tick = 0; tick <= 4; ++tick) {
    const double fraction = tick / 4.0;
    // Both axes share the grid lines: with the time axis ending at 420, the first line above the
    // bottom reads 25 % and 105 s. The 4 added to y lowers the baseline so that the text sits
    // level with its line.
    out << "<text x=\"" << Left - 6 << "\" y=\"" << y(fraction) + 4 << "\" text-anchor=\"end\" fill=\"#1f6fb2\">"
        << Number(fraction * 100.0) << " %</text>\n"
        << "<text x=\"" << Right + 6 << "\" y=\"" << y(fraction) + 4 << "\" fill=\"#c0392b\">"
        << Number(fraction * timeTop) << " s</text>\n";
  }
  // Both lines and the points are gathered in one pass but written after the loop. SVG paints in
  // document order, so the points end up on top of the lines.
  std::string winLine;
  std::string timeLine;
  std::ostringstream points;
  for (std::size_t i = 0; i < count; ++i) {
    const LevelRuns& level = _levels[i];
    out << "<text x=\"" << x(i) << "\" y=\"" << Bottom + 20 << "\" text-anchor=\"middle\">" << level.level
        << "</text>\n";
    // The name is already written, so an empty level keeps its place on the axis; it gets no
    // points, and the lines run straight from one neighbour to the other.
    if (level.runs.empty()) continue;
    const double winY = y(level.WinRate());
    // No median exceeds timeTop, so the point stays inside the frame: 400 of 420 gives a y of
    // about 53.3.
    const double timeY = y(level.Of(GameTime).median / timeTop);
    winLine += Number(x(i)) + "," + Number(winY) + " ";
    timeLine += Number(x(i)) + "," + Number(timeY) + " ";
    // A circle is placed by its centre but a square by its corner, hence the 5, half its side,
    // taken off both coordinates.
    points << "<circle class=\"win-rate\" cx=\"" << Number(x(i)) << "\" cy=\"" << Number(winY)
           << "\" r=\"5\" fill=\"#1f6fb2\"/>\n"
           << "<rect class=\"median-time\" x=\"" << Number(x(i) - 5) << "\" y=\"" << Number(timeY - 5)
           << "\" width=\"10\" height=\"10\" fill=\"#c0392b\"/>\n";
  }
  out << "<polyline points=\"" << winLine << "\" fill=\"none\" stroke=\"#1f6fb2\" stroke-width=\"2\"/>\n"
      << "<polyline points=\"" << timeLine << "\" fill=\"none\" stroke=\"#c0392b\" stroke-width=\"2\""
      << " stroke-dasharray=\"6 4\"/>\n"
      << points.str() << "</svg>\n";
  return out.str();
}
