#include "model/MarkCollection.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace marvisto {

namespace {

constexpr float minusInfinity = -std::numeric_limits<float>::infinity();

// No types means all of them, tested first: that is how play checks on every frame.
bool Includes(const std::optional<std::span<const MarkType>>& types, MarkType type) {
  return !types || std::ranges::find(*types, type) != types->end();
}

}  // namespace

MarkCollection::MarkCollection(std::optional<std::string> name, std::optional<std::string> filePath,
                               std::optional<std::vector<MarkPtr>> marks)
    : Name(std::move(name)),
      FilePath(std::move(filePath)),
      marks(std::make_shared<std::vector<MarkPtr>>(std::move(marks).value_or(std::vector<MarkPtr>()))),
      changeListeners(std::make_shared<std::map<MarkType, MarkChangedHandler>>()),
      lastCheckTime(std::make_shared<float>(0.0F)),
      checkIndex(std::make_shared<MarkCheckIndex>()) {
  checkIndex->Invalidate(this->marks->size());
}

MarkPtr MarkCollection::AddMark(MarkType type, float time, float value, bool attachListeners, std::int32_t repeatCount,
                                std::optional<std::vector<float>> offsets, std::optional<std::string> extraData) {
  auto mark =
      std::make_shared<Mark>(type, time, value, repeatCount, false, 0, std::move(offsets), std::move(extraData));
  marks->push_back(mark);
  checkIndex->Invalidate(marks->size());
  if (!attachListeners) {
    return mark;
  }
  const auto listener = changeListeners->find(type);
  if (listener != changeListeners->end()) {
    mark->AddChangeListener(listener->second);
  }
  return mark;
}

void MarkCollection::RemoveMark(const Mark& mark) {
  const auto found =
      std::find_if(marks->begin(), marks->end(), [&mark](const MarkPtr& listed) { return *listed == mark; });
  if (found == marks->end()) {
    return;
  }
  marks->erase(found);
  checkIndex->Invalidate(marks->size());
}

std::vector<MarkPtr> MarkCollection::GetMarks() const { return *marks; }

void MarkCollection::AddChangeListener(MarkType type, const MarkChangedHandler& handler) {
  if (!handler) {
    return;
  }
  for (const MarkPtr& mark : *marks) {
    if (mark->Type() != type) {
      continue;
    }
    mark->AddChangeListener(handler);
    changeListeners->try_emplace(type, handler);
  }
}

void MarkCollection::CheckTime(float t, std::optional<std::span<const MarkType>> types) {
  // A listener may remove or move this collection: its list and check time live on in these copies,
  // and nothing of this object is touched once a listener may have run.
  const std::shared_ptr<std::vector<MarkPtr>> list = marks;
  const std::shared_ptr<float> checkedAt = lastCheckTime;
  const std::shared_ptr<MarkCheckIndex> index = checkIndex;
  if (t < *checkedAt) {
    ReArmAfterMovingBack(*list, t);
  }
  index->Refresh(*list, t);
  // Until a listener runs, the list and every mark's state are as the index read them.
  const std::uint64_t notifications = Mark::Notifications();
  Mark* fired = nullptr;
  std::size_t i = list->size();
  for (std::size_t k = 0; k < index->CandidateCount(); ++k) {
    const std::size_t candidate = index->Candidate(k);
    if (index->Quiet(candidate, t)) {
      continue;
    }
    Mark& mark = *(*list)[candidate];
    if (mark.IsPlayable() && Includes(types, mark.Type())) {
      mark.Check(t);
    }
    if (Mark::Notifications() != notifications) {
      fired = &mark;
      i = candidate;
      break;
    }
    index->Update(candidate, mark);
  }
  if (fired == nullptr) {
    *checkedAt = t;
    return;
  }
  // A listener ran for the mark at i. By index, because it may have added marks or removed the one
  // that fired; then the next one has moved into its place and is checked next. A mark that moved or
  // left may have been read by a check inside its listener before it was done: all is read anew.
  if (i < list->size() && (*list)[i].get() == fired) {
    index->UpdateIfCurrent(i, *fired, list->size());
    ++i;
  } else {
    index->Invalidate(list->size());
  }
  while (i < list->size()) {
    Mark* mark = (*list)[i].get();
    if (mark->IsPlayable() && Includes(types, mark->Type())) {
      mark->Check(t);
    }
    if (i < list->size() && (*list)[i].get() == mark) {
      index->UpdateIfCurrent(i, *mark, list->size());
      ++i;
    } else {
      index->Invalidate(list->size());
    }
  }
  *checkedAt = t;
}

void MarkCollection::ReArmAfterMovingBack(const std::vector<MarkPtr>& list, float t) {
  // Passed speed and area marks fire again so the state at the new position is restored.
  for (const MarkPtr& mark : list) {
    if (mark->Type() == MarkType::Speed || mark->Type() == MarkType::CropZoom) {
      mark->CheckTime(minusInfinity);
    }
  }
  Mark* latest = LatestMarkNotAfter(list, t);
  if (latest != nullptr) {
    latest->CheckTime(minusInfinity);
  }
}

Mark* MarkCollection::LatestMarkNotAfter(const std::vector<MarkPtr>& list, float t) {
  Mark* latest = nullptr;
  for (const MarkPtr& mark : list) {
    if (mark->Time() <= t && (latest == nullptr || mark->Time() > latest->Time())) {
      latest = mark.get();
    }
  }
  return latest;
}

MarkCollection MarkCollection::Clone() const { return *this; }

bool MarkCollection::operator==(const MarkCollection& other) const {
  if (FilePath != other.FilePath || Name != other.Name || marks->size() != other.marks->size()) {
    return false;
  }
  return std::equal(marks->begin(), marks->end(), other.marks->begin(),
                    [](const MarkPtr& left, const MarkPtr& right) { return *left == *right; });
}

std::string MarkCollection::ToString() const {
  std::string text = "marks [" + std::to_string(marks->size()) + "]\n";
  for (const MarkPtr& mark : *marks) {
    text += mark->ToString() + "\n";
  }
  return text + "FilePath: " + FilePath.value_or("") + "\nName: " + Name.value_or("");
}

}  // namespace marvisto
