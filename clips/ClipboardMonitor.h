// Membership of the clipboard-viewer chain: the main window's replacement
// window procedure, chain repair and the forwarding of notifications.
#pragma once

#include <windows.h>

#include <functional>

namespace clips {

// Installs MainWindowProc as the main window's procedure; each clipboard
// change that is not suppressed (and with recording on) calls `capture`.
void HookMainWindow(HWND mainWindow, std::function<void()> capture);
// Hooks again with the capture routine given before.
void HookMainWindow(HWND mainWindow);
// Puts the previous window procedure back.
void UnhookMainWindow(HWND mainWindow);

// NextViewerWindow = SetClipboardViewer(mainWindow).
void JoinViewerChain(HWND mainWindow);
// ChangeClipboardChain(mainWindow, NextViewerWindow).
void LeaveViewerChain(HWND mainWindow);

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

} // namespace clips
