// The list control behind a clip store, as the clips and storage tests use
// it: the items in a vector, the selection as a plain index.
#pragma once

#include <string>
#include <vector>

#include "clips/ClipStore.h"

namespace testing_support {

class VectorList : public clips::ClipListControl {
  public:
    struct Item {
        std::string text;
        int icon, iconSelected;
    };
    std::vector<Item> items;
    int index = -1;

    void AddItem(const std::string& text, int icon, int iconSelected) override {
        items.push_back({text, icon, iconSelected});
    }
    // As a list box does, a selection past the end moves to the last item.
    void RemoveItem(int i) override {
        items.erase(items.begin() + i);
        if (index >= static_cast<int>(items.size()))
            index = static_cast<int>(items.size()) - 1;
    }
    void Clear() override {
        items.clear();
        index = -1;
    }
    int ListCount() const override { return static_cast<int>(items.size()); }
    int ListIndex() const override { return index; }
    void SetListIndex(int i) override { index = i; }
};

} // namespace testing_support
