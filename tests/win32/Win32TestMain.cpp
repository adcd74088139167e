#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

// The window's tests run on a thread set up as the program's own: COM for the imaging
// component, and the common controls.
int main(int argc, char** argv) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                                                           ICC_PROGRESS_CLASS |
                                                           ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    CoUninitialize();
    return result;
}
