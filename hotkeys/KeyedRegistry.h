// A string-keyed collection that keeps insertion order and is indexed from 1,
// as the hotkey registries are: the hooked windows and the live hotkey
// controls, each under "hwnd:" and its window's number.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hotkeys {

template <typename T> class KeyedRegistry {
  public:
    // False, and nothing changes, when the key is already taken.
    bool Add(std::string key, T item) {
        if (Find(key))
            return false;
        m_items.emplace_back(std::move(key), std::move(item));
        return true;
    }

    // Keys are compared whole: "hwnd:12" is not "hwnd:123".
    T* Find(std::string_view key) {
        for (auto& [k, item] : m_items)
            if (k == key)
                return &item;
        return nullptr;
    }

    bool Remove(std::string_view key) {
        for (auto it = m_items.begin(); it != m_items.end(); ++it) {
            if (it->first == key) {
                m_items.erase(it);
                return true;
            }
        }
        return false;
    }

    std::size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }

    // 1 is the first entry; null outside 1..Count().
    T* Item(std::size_t index) {
        return index >= 1 && index <= m_items.size() ? &m_items[index - 1].second : nullptr;
    }
    const std::string* KeyAt(std::size_t index) const {
        return index >= 1 && index <= m_items.size() ? &m_items[index - 1].first : nullptr;
    }

  private:
    std::vector<std::pair<std::string, T>> m_items;
};

} // namespace hotkeys
