// In-process figures of the window: where its start-up time goes, step by step, and how long one
// refill of the utility list takes (category 0, 26 rows, tips on), chosen 200 times by a click.
//   refill_bench [TIMES]
// Runs with the English language file beside it and restores LangName afterwards.
#include "catalogue/shell_sink.h"
#include "ui/main_window.h"

#include "clock.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::Now;

class NoShell : public catalogue::ShellSink {
public:
    int Send(const catalogue::ShellRequest&) override { return 42; }
};

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// LangName for the length of the run.
class LanguageForTheRun {
public:
    LanguageForTheRun() {
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Orvalde", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key_, nullptr);
        DWORD size = sizeof saved_;
        had_ = RegQueryValueExW(key_, L"LangName", nullptr, &type_,
                                reinterpret_cast<BYTE*>(saved_), &size) == ERROR_SUCCESS;
        savedSize_ = size;
        const wchar_t english[] = L"English";
        RegSetValueExW(key_, L"LangName", 0, REG_SZ, reinterpret_cast<const BYTE*>(english),
                       sizeof english);
    }
    ~LanguageForTheRun() {
        if (had_)
            RegSetValueExW(key_, L"LangName", 0, type_, reinterpret_cast<const BYTE*>(saved_),
                           savedSize_);
        else
            RegDeleteValueW(key_, L"LangName");
        RegCloseKey(key_);
    }

private:
    HKEY key_ = nullptr;
    bool had_ = false;
    DWORD type_ = REG_SZ, savedSize_ = 0;
    wchar_t saved_[512] = {};
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int times = argc >= 2 ? _wtoi(argv[1]) : 200;
    LanguageForTheRun language;
    NoShell shell;

    const double t0 = Now();
    ui::TfmWinUtilities form(shell);
    const double t1 = Now();
    if (!form.Create()) {
        std::fputs("refill_bench: the window was not created\n", stderr);
        return 1;
    }
    const double t2 = Now();
    ShowWindow(form.Handle(), SW_SHOWNOACTIVATE);
    const double t3 = Now();
    UpdateWindow(form.Handle());
    const double t4 = Now();
    Pump();
    const double t5 = Now();
    std::printf("## Start-up inside the process (one start)\n\n");
    std::printf("| step | ms |\n|---|---|\n");
    std::printf("| construct | %.1f |\n| create the window and run its start-up | %.1f |\n", t1 - t0,
                t2 - t1);
    std::printf("| ShowWindow | %.1f |\n| first paint (UpdateWindow) | %.1f |\n", t3 - t2, t4 - t3);
    std::printf("| the rest of the queue | %.1f |\n| **in all** | **%.1f** |\n\n", t5 - t4, t5 - t0);

    controls::Grid& list = *form.GridCategories;
    const RECT row = list.RowRect(0);
    const LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
    std::vector<double> took, refill, repaint;
    for (int i = 0; i < times; ++i) {
        const double start = Now();
        SendMessageW(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(list.Handle(), WM_LBUTTONUP, 0, at);
        const double filled = Now();
        UpdateWindow(form.Handle());
        UpdateWindow(form.GridAppList->Handle());
        const double end = Now();
        took.push_back(end - start);
        refill.push_back(filled - start);
        repaint.push_back(end - filled);
        Pump();
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const auto p95 = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, v.size() * 95 / 100)];
    };
    std::printf("## Refill: category 0 (%d rows, tips on), chosen %d times, with its repaint\n\n",
                form.GridAppList->RowCount(), times);
    std::printf("| part | median ms | 95th percentile ms |\n|---|---|---|\n");
    std::printf("| the click: rows refilled | %.2f | %.2f |\n", median(refill), p95(refill));
    std::printf("| the repaint | %.2f | %.2f |\n", median(repaint), p95(repaint));
    std::printf("| **both** (target: median <= 5 ms) | **%.2f** | **%.2f** |\n\n", median(took),
                p95(took));

    // Finding: each keystroke of a few words typed into the find box, with the list's repaint.
    const wchar_t* const queries[] = {L"d", L"di", L"dis", L"disk", L"disk ", L"disk m", L"r",
                                      L"re", L"reg", L"net", L"network s", L"p", L"pa", L"par"};
    std::vector<double> keystroke;
    for (int i = 0; i < times; ++i) {
        for (const wchar_t* query : queries) {
            const double start = Now();
            SetWindowTextW(form.edFindTool->Handle(), query);  // the edit box reports the change
            UpdateWindow(form.GridAppList->Handle());
            keystroke.push_back(Now() - start);
        }
        SetWindowTextW(form.edFindTool->Handle(), L"");
        Pump();
    }
    std::printf("## Find: a keystroke in the find box, results with their repaint (%zu keystrokes)\n\n",
                keystroke.size());
    std::printf("| part | median ms | 95th percentile ms |\n|---|---|---|\n");
    std::printf("| **keystroke** (target: < 5 ms) | **%.2f** | **%.2f** |\n\n", median(keystroke),
                p95(keystroke));
    return 0;
}
