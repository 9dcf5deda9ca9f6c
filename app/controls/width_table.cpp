#include "controls/width_table.h"

#include <algorithm>
#include <cwchar>
#include <limits>

namespace controls {

namespace {

constexpr std::size_t FirstSlots = 64;

bool SameText(const wchar_t* a, const wchar_t* b, std::size_t length) {
    return length == 0 || std::wmemcmp(a, b, length) == 0;
}

// After a burst (a find that listed every tool) the room is kept only while it is within a few
// times what is used.
template <class T>
void Trim(std::vector<T>& v, std::size_t floor) {
    if (v.capacity() > 4 * std::max(v.size(), floor)) std::vector<T>(v.begin(), v.end()).swap(v);
}

}  // namespace

std::uint32_t WidthTable::HashOf(const wchar_t* text, std::size_t length) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < length; ++i) {
        hash ^= static_cast<std::uint32_t>(text[i]);
        hash *= 16777619u;
    }
    return hash;
}

int WidthTable::Find(const wchar_t* text, std::size_t length, unsigned sizing) {
    if (slots_.empty() || length > MaxLength) return -1;
    const std::uint32_t hash = HashOf(text, length);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = slots_[i];
        if (slot == 0) return -1;
        Entry& entry = entries_[slot - 1];
        if (entry.Hash == hash && entry.Length == length &&
            SameText(chars_.data() + entry.Offset, text, length)) {
            entry.Sizing = sizing;
            return entry.Width;
        }
    }
}

void WidthTable::Add(const wchar_t* text, std::size_t length, int width, unsigned sizing) {
    if (length > MaxLength ||
        chars_.size() + length > std::numeric_limits<std::uint32_t>::max())
        return;
    // At most half full, so that a miss ends at an empty slot soon.
    if ((entries_.size() + 1) * 2 > slots_.size())
        Reindex(std::max(FirstSlots, slots_.size() * 2));
    const auto offset = static_cast<std::uint32_t>(chars_.size());
    chars_.insert(chars_.end(), text, text + length);
    entries_.push_back({offset, static_cast<std::uint32_t>(length), HashOf(text, length),
                        std::max(width, 0), sizing});
    Index(static_cast<std::uint32_t>(entries_.size() - 1));
}

void WidthTable::ForgetBefore(unsigned since) {
    // In place, in the order added: every kept text moves down, never up.
    std::size_t kept = 0, offset = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry entry = entries_[i];
        // Wraps with the counter: "before" is up to half its range back.
        if (entry.Sizing - since > std::numeric_limits<unsigned>::max() / 2) continue;
        if (entry.Length > 0 && entry.Offset != offset)
            std::wmemmove(chars_.data() + offset, chars_.data() + entry.Offset, entry.Length);
        entry.Offset = static_cast<std::uint32_t>(offset);
        offset += entry.Length;
        entries_[kept++] = entry;
    }
    entries_.resize(kept);
    chars_.resize(offset);
    Trim(entries_, 256);
    Trim(chars_, 4096);
    std::size_t slotCount = slots_.size();
    if (slotCount > 8 * std::max<std::size_t>(kept, FirstSlots / 2)) {
        slotCount = FirstSlots;
        while (slotCount < 2 * kept) slotCount *= 2;
        std::vector<std::uint32_t>().swap(slots_);
    }
    Reindex(slotCount);
}

void WidthTable::Clear() {
    std::vector<wchar_t>().swap(chars_);
    std::vector<Entry>().swap(entries_);
    std::vector<std::uint32_t>().swap(slots_);
}

void WidthTable::Index(std::uint32_t entry) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = entries_[entry].Hash & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = entry + 1;
}

void WidthTable::Reindex(std::size_t slotCount) {
    slots_.assign(slotCount, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) Index(static_cast<std::uint32_t>(i));
}

}  // namespace controls
