/*
 * Turns marks into rows of a time-ordered list and draws those near the view with a reused set of
 * widgets. AddButton puts a row in `added` and `pending` and queues one PlaceRows, which merges
 * `pending` into `listed`, computes `tops` and calls ShowButtonsInView. Scrolling and resizing go
 * straight to ShowButtonsInView, which reads `tops` without recomputing it. So whatever changes
 * `listed` has to run PlaceRows before the next scroll. Rows are shared pointers held here, while
 * callers get plain pointers that last only as long as the row stays in the list.
 */
#include "playback/UiCuevaneInfoButtonController.h"

#include <QEvent>
#include <QScrollArea>
#include <algorithm>
#include <iterator>
#include <utility>

#include "playback/CuevaneInfoButton.h"
#include "playback/VideoPanelController.h"

namespace marvisto {
namespace {

constexpr int margin = 4;
constexpr int spacing = 4;

// Runs onChange whenever what the list's view covers may have changed: a scroll, the list shown,
// the list or its view resized.
class ViewWatcher : public QObject {
 public:
  // The content must already sit in the scroll area, because its parent is taken as the viewport.
  // Being a child of the content, the watcher is destroyed along with it.
  ViewWatcher(QWidget& content, std::function<void()> onChange)
      : QObject(&content), content(content), viewport(*content.parentWidget()), onChange(std::move(onChange)) {
    content.installEventFilter(this);
    viewport.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // Scrolling moves the content inside the viewport, so a scroll arrives here as a Move event.
    const bool contentChange =
        watched == &content && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show);
    if (contentChange || (watched == &viewport && type == QEvent::Resize)) onChange();
    // The event is only observed; returning true would keep it from the widget.
    return false;
  }

 private:
  QWidget& content;
  QWidget& viewport;
  std::function<void()> onChange;
};

// Strictly less, as sorting and merging require: two rows of equal time compare false both ways
// and so keep their order.
bool EarlierTime(const std::shared_ptr<MarkListRow>& left, const std::shared_ptr<MarkListRow>& right) {
  return left->MarkTime() < right->MarkTime();
}

}  // namespace

UiCuevaneInfoButtonController::UiCuevaneInfoButtonController(QScrollArea& markList, MarkIconContainer icons)
    : icons(std::move(icons)), content(new QWidget) {
  content->setObjectName(QStringLiteral("markListContent"));
  // With a resizable widget the content follows the view's width, and its minimum height, set in
  // PlaceRows, decides how far the list scrolls.
  markList.setWidgetResizable(true);
  markList.setWidget(content);
  // Made after setWidget, which gives the content the viewport as its parent.
  viewWatcher = new ViewWatcher(*content, [this] { ShowButtonsInView(); });
}

UiCuevaneInfoButtonController::~UiCuevaneInfoButtonController() {
  // When the list went first, the pool's widgets were destroyed with it and their pointers must
  // not be touched.
  if (!content) return;
  // The watcher goes before the buttons, so no later event calls back into this object. A queued
  // PlaceRows is dropped too, since the watcher is its context object.
  delete viewWatcher.data();
  // Later: this may go inside an event of one of them.
  for (CuevaneInfoButton* button : pool) {
    button->hide();
    button->deleteLater();
  }
}

MarkListRow* UiCuevaneInfoButtonController::AddButton(double time, double value, int repeatCount,
                                                      const std::string& label, MarkType type,
                                                      std::function<void()> onRemove, std::function<void()> onEdit) {
  auto row = std::make_shared<MarkListRow>(time, value, repeatCount, label, type, nullptr, std::move(onEdit));
  MarkListRow* made = row.get();
  // Set after construction because the action needs the row's own address. A plain pointer is
  // captured, as a shared one would make the row own itself. If onRemove has already taken the row
  // out, Forget finds no match and does nothing.
  row->onRemove = [this, made, onRemove = std::move(onRemove)] {
    if (onRemove) onRemove();
    Forget(made);
  };
  row->onClick = [this, time] {
    // `vpc` is read at the click, so it may be set after rows were added. A mark at 2.5 seeks to
    // 2500.
    if (vpc) vpc->SeekAll(time * 1000);
  };
  added.push_back(row);
  pending.push_back(std::move(row));
  SchedulePlacing();
  return made;
}

void UiCuevaneInfoButtonController::RemoveAll() {
  // A rebuild follows a change of size or style, which may change the rows' heights.
  heights.clear();
  added.clear();
  listed.clear();
  pending.clear();
  // Placed at once instead of queued, so the widgets are hidden and the last references to the
  // rows dropped before this returns.
  PlaceRows();
}

void UiCuevaneInfoButtonController::RenameAll(const std::string& name) {
  for (const std::shared_ptr<MarkListRow>& row : added) row->SetFileName(name);
  // Widgets on show are renamed directly, because ShowButtonsInView does not refill a widget that
  // already holds its row. Spare ones get the name from their row when they are next filled.
  for (std::size_t index = 0; index < shownRows.size(); ++index) pool[index]->SetFileName(name);
}

void UiCuevaneInfoButtonController::RemoveButton(MarkListRow* row) { Forget(row); }

std::vector<MarkListRow*> UiCuevaneInfoButtonController::InfoButtons() const {
  std::vector<MarkListRow*> rows;
  rows.reserve(added.size());
  for (const std::shared_ptr<MarkListRow>& row : added) rows.push_back(row.get());
  return rows;
}

std::vector<MarkListRow*> UiCuevaneInfoButtonController::ListedButtons() const {
  // Rows still waiting for the queued merge are sorted in a copy, so the answer is already right
  // before PlaceRows has run. With 1 and 5 listed and 3 pending it gives 1, 3, 5.
  std::vector<std::shared_ptr<MarkListRow>> late = pending;
  std::ranges::stable_sort(late, EarlierTime);
  std::vector<std::shared_ptr<MarkListRow>> all;
  std::merge(listed.begin(), listed.end(), late.begin(), late.end(), std::back_inserter(all), EarlierTime);
  std::vector<MarkListRow*> rows;
  for (const std::shared_ptr<MarkListRow>& row : all) rows.push_back(row.get());
  return rows;
}

CuevaneInfoButton* UiCuevaneInfoButtonController::ShownButton(const MarkListRow* row) const {
  // `shownRows[i]` is the row on `pool[i]`, so only the few shown rows are searched, not the whole
  // list.
  for (std::size_t index = 0; index < shownRows.size(); ++index) {
    if (shownRows[index].get() == row) return pool[index];
  }
  return nullptr;
}

void UiCuevaneInfoButtonController::SchedulePlacing() {
  // The first call sets the flag and queues the placing; further calls return until PlaceRows
  // clears it. A thousand rows added in one event thus cost one merge.
  if (std::exchange(placingScheduled, true) || !viewWatcher) return;
  QMetaObject::invokeMethod(viewWatcher.data(), [this] { PlaceRows(); }, Qt::QueuedConnection);
}

// Merges the rows added since the last time into the list (a sort of those alone), works out
// where every row sits and how tall the list is, and shows the rows in view.
void UiCuevaneInfoButtonController::PlaceRows() {
  placingScheduled = false;
  if (!content) return;
  if (!pending.empty()) {
    // Stable, and the earlier rows first: equal times keep the order of adding.
    std::ranges::stable_sort(pending, EarlierTime);
    std::vector<std::shared_ptr<MarkListRow>> merged;
    merged.reserve(listed.size() + pending.size());
    std::merge(std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()),
               std::make_move_iterator(pending.begin()), std::make_move_iterator(pending.end()),
               std::back_inserter(merged), EarlierTime);
    listed = std::move(merged);
    pending.clear();
  }
  // Each top is the previous top plus that row's height and the spacing. Rows of height 20 and 30
  // give 4, 28 and 62, where 62 is the end entry. The whole height is then 62 - 4 + 4 = 62: the
  // last row ends at 58, with the margin below it.
  tops.assign(listed.size() + 1, margin);
  for (std::size_t index = 0; index < listed.size(); ++index) {
    tops[index + 1] = tops[index] + RowHeight(*listed[index]) + spacing;
  }
  const std::int64_t whole = listed.empty() ? 0 : tops.back() - spacing + margin;
  content->setMinimumHeight(static_cast<int>(std::min<std::int64_t>(whole, tallestContent)));
  // Called even when the height stays the same, since then no resize event would bring the new
  // rows into view.
  ShowButtonsInView();
}

// Shows the rows within half a view of what the view shows, so a short scroll finds them there,
// on the pool's widgets, and hides the widgets left over.
void UiCuevaneInfoButtonController::ShowButtonsInView() {
  if (!content || !viewWatcher) return;
  const int viewHeight = content->parentWidget()->height();
  // A content scrolled down by 300 has y = -300.
  const int viewTop = -content->y();
  std::size_t used = 0;
  // The loop reads one entry past the last row, so `tops` must match `listed` in length.
  if (!listed.empty() && tops.size() == listed.size() + 1) {
    const std::int64_t whole = tops.back() - spacing + margin;
    // Only used when the list is taller than its widget; at least 1, so the division is defined.
    // With 16,776,608 of list, 8,388,608 of widget and a view of 608, scrolling covers 8,388,000
    // for 16,776,000 of list, so a scroll of 1000 stands for 2000. The bottom of the scroll range
    // then meets the end of the list.
    const std::int64_t scrollable = std::max<std::int64_t>(1, content->height() - viewHeight);
    // Where the view's top stands in the whole list; the same as in the widget unless it is capped.
    const std::int64_t wholeTop =
        whole <= content->height() ? viewTop : viewTop * std::max<std::int64_t>(0, whole - viewHeight) / scrollable;
    const std::int64_t from = wholeTop - viewHeight / 2;
    const std::int64_t to = wholeTop + viewHeight + viewHeight / 2;
    // Finds the first row starting below `from` and steps back one, to the row that reaches up to
    // or across it. The end entry is left out of the search. With tops 4 and 28, `from` = 10 gives
    // row 0, 30 gives row 1, and a negative value gives row 0.
    auto first = std::ranges::upper_bound(tops.begin(), tops.end() - 1, from);
    std::size_t index = first == tops.begin() ? 0 : static_cast<std::size_t>(first - tops.begin() - 1);
    const int width = content->width() - 2 * margin;
    for (; index < listed.size() && tops[index] < to; ++index, ++used) {
      if (used == pool.size()) {
        auto* made = new CuevaneInfoButton(content);
        made->hide();
        pool.push_back(made);
      }
      CuevaneInfoButton& button = *pool[used];
      if (used >= shownRows.size()) shownRows.resize(used + 1);
      // Filling a widget is skipped when it already holds this row; only its place is updated.
      if (shownRows[used] != listed[index]) ShowRow(button, listed[index]);
      shownRows[used] = listed[index];
      // The row's distance from the view's top, put back into widget coordinates. Uncapped, this
      // is simply its top; capped, it keeps the coordinate near the scroll position, however far
      // down the whole list the row lies.
      const std::int64_t y = viewTop + (tops[index] - wholeTop);
      button.setGeometry(margin, static_cast<int>(y), width, static_cast<int>(tops[index + 1] - tops[index] - spacing));
      if (button.isHidden()) button.show();
    }
  }
  // Lets go of rows no longer on show, so that a removed row can be freed.
  shownRows.resize(used);
  for (std::size_t index = used; index < pool.size(); ++index) {
    if (!pool[index]->isHidden()) pool[index]->hide();
  }
}

void UiCuevaneInfoButtonController::ShowRow(CuevaneInfoButton& button, const std::shared_ptr<MarkListRow>& row) {
  const std::optional<MarkIcon> icon = icons.Find(row->Type(), MarkIconPosition::Single);
  const std::weak_ptr<MarkListRow> shown = row;
  // The row may be gone by the time its widget is clicked.
  const auto forward = [shown](void (MarkListRow::*press)() const) {
    return [shown, press] {
      // The locked pointer keeps the row alive through the call, even when the action takes that
      // row out of the list.
      if (const std::shared_ptr<MarkListRow> held = shown.lock()) ((*held).*press)();
    };
  };
  button.Set(icon ? icon->icon : QPixmap(), row->MarkTime(), row->MarkValue(), row->RepeatCount(),
             row->FileName().toStdString(), row->Type(), forward(&MarkListRow::PressRemove),
             forward(&MarkListRow::PressEdit));
  button.onClick = forward(&MarkListRow::Click);
}

int UiCuevaneInfoButtonController::RowHeight(const MarkListRow& row) {
  // Rows with equal line count and line spacing share one measured height, so a long list measures
  // few texts. RemoveAll empties this cache.
  const std::pair key{row.LineCount(), row.LineSpacing()};
  const auto found = heights.find(key);
  if (found != heights.end()) return found->second;
  const int height = CuevaneInfoButton::HeightFor(content->fontMetrics(), key.first, key.second);
  heights.emplace(key, height);
  return height;
}

void UiCuevaneInfoButtonController::Forget(MarkListRow* row) {
  const auto known = [row](const std::shared_ptr<MarkListRow>& each) { return each.get() == row; };
  // The pointer is only compared, not followed, so one to a row already gone is harmless here.
  // `added` holds listed and pending rows alike and so decides whether the row is known.
  const auto found = std::ranges::find_if(added, known);
  if (found == added.end()) return;
  added.erase(found);
  std::erase_if(listed, known);
  std::erase_if(pending, known);
  // Runs at once because `tops` no longer matches the shortened list. The row may be destroyed by
  // the time this returns.
  PlaceRows();
}

}  // namespace marvisto
