// What screen readers call may fail inside (a host's callback that throws,
// memory that runs out): the call answers with an error and no C++
// exception leaves it, which the i686 build could not unwind through the
// client's frames.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <stdexcept>

#include "base/Accessible.h"
#include "controls/iconlist/IconList.h"
#include "controls/iconlist/IconListAccessible.h"
#include "wine/support/TestWindow.h"

namespace {

VARIANT Child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Called as the system's COM layer calls them, on the object itself.
template <typename Object> struct Held {
    Object* object;
    ~Held() {
        object->Disconnect();
        object->Release();
    }
};

} // namespace

TEST(AccessibleGuard, ACallbackThatThrowsEndsAsTheMethodsError) {
    testing_support::TestWindow host;
    controls::IconList list;
    ASSERT_TRUE(list.Create(host.hwnd(), RECT{0, 0, 150, 80}, 1));
    list.AddItem("a clip");
    list.SetItemAccessibility({[](int) -> std::string { throw std::runtime_error("describe"); },
                               "Put on Clipboard", nullptr});
    Held<controls::IconListAccessible> items{new controls::IconListAccessible(list)};
    BSTR text = nullptr;
    HRESULT hr = S_OK;
    EXPECT_NO_THROW(hr = items.object->get_accDescription(Child(1), &text));
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(text, nullptr);

    // A button whose pressed state cannot be told.
    Held<base::PushButtonAccessible> button{
        new base::PushButtonAccessible(host.hwnd(), []() -> bool { throw std::bad_alloc(); })};
    VARIANT state;
    VariantInit(&state);
    EXPECT_NO_THROW(hr = button.object->get_accState(Child(CHILDID_SELF), &state));
    EXPECT_EQ(hr, E_OUTOFMEMORY);
}
