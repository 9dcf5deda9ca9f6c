// Start-up and memory of the real program beside the smallest window program, started in turn in
// the same run so that the machine's speed and load fall on both alike.
//   startup_bench PROGRAM.exe MINWIN.exe [RUNS [FLOORWIN.exe [TOOL.exe...]]]
// FLOORWIN, when given, is started in the same rounds and shown beside them: what the platform's
// choices cost without anything of the program's own. Each TOOL (the system's own notepad and
// regedit, say) is started in the same rounds too, so that the program is measured against the
// tools it stands beside on the same system.
// To visible: from CreateProcess until a visible top-level window of the process exists.
// To responsive: until that window has answered a sent WM_NULL, i.e. its thread reached its
// message loop. Memory: private bytes and peak working set after start-up, then after every
// category has been chosen 20 times (the program only), with GDI and USER object counts.
#include "clock.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using bench::Now;

struct Found {
    DWORD process;
    HWND window;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<Found*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == found->process && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

struct Memory {
    double privateMb = 0, peakWorkingSetMb = 0;
    DWORD gdi = 0, user = 0;
};

Memory MemoryOf(HANDLE process) {
    Memory m;
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters)) {
        // Wine fills only PagefileUsage, which Windows keeps equal to PrivateUsage.
        const SIZE_T privateBytes =
            counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
        m.privateMb = double(privateBytes) / (1024.0 * 1024.0);
        m.peakWorkingSetMb = double(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
    }
    m.gdi = GetGuiResources(process, GR_GDIOBJECTS);
    m.user = GetGuiResources(process, GR_USEROBJECTS);
    return m;
}

struct Run {
    double visible = -1, responsive = -1;
    Memory started, worked, workedMore;
};

struct GridSearch {
    HWND best = nullptr;
    LONG left = 0;
};

BOOL CALLBACK LeftmostGrid(HWND child, LPARAM param) {
    auto* s = reinterpret_cast<GridSearch*>(param);
    wchar_t name[32];
    GetClassNameW(child, name, 32);
    RECT r;
    GetWindowRect(child, &r);
    if (lstrcmpW(name, L"OrvGrid") == 0 && (!s->best || r.left < s->left)) {
        s->best = child;
        s->left = r.left;
    }
    return TRUE;
}

// The category list: the program's grid window that lies furthest left.
HWND CategoryList(HWND main) {
    GridSearch search;
    EnumChildWindows(main, LeftmostGrid, reinterpret_cast<LPARAM>(&search));
    return search.best;
}

void Key(HWND window, WPARAM key) {
    DWORD_PTR ignored;
    SendMessageTimeoutW(window, WM_KEYDOWN, key, 0, SMTO_NORMAL, 10000, &ignored);
    SendMessageTimeoutW(window, WM_KEYUP, key, 0, SMTO_NORMAL, 10000, &ignored);
}

Run StartOnce(const std::wstring& exe, bool work) {
    Run run;
    std::wstring command = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const double start = Now();
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return run;
    Found found = {pi.dwProcessId, nullptr};
    while (!found.window && Now() - start < 30000) {
        EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&found));
        if (!found.window) Sleep(1);
    }
    if (found.window) {
        run.visible = Now() - start;
        DWORD_PTR ignored;
        if (SendMessageTimeoutW(found.window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored))
            run.responsive = Now() - start;
        Sleep(300);  // let the first paint and anything queued after it finish
        run.started = MemoryOf(pi.hProcess);
        if (work) {
            // Rows 0 to 5 and back, 20 times; row 6 would open the Control Panel. Twice: caches
            // that fill once show in the first reading, a leak in the second as well.
            HWND list = CategoryList(found.window);
            for (Memory* reading : {&run.worked, &run.workedMore}) {
                if (list) {
                    for (int round = 0; round < 20; ++round) {
                        for (int i = 0; i < 5; ++i) Key(list, VK_DOWN);
                        for (int i = 0; i < 5; ++i) Key(list, VK_UP);
                    }
                }
                Sleep(300);
                *reading = MemoryOf(pi.hProcess);
            }
        }
        PostMessageW(found.window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(pi.hProcess, 15000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return run;
}

struct Stats {
    double min = 0, median = 0, max = 0;
};

Stats StatsOf(std::vector<double> values) {
    Stats s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.min = values.front();
    s.max = values.back();
    const size_t n = values.size();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return s;
}

double Median(std::vector<double> values) { return StatsOf(std::move(values)).median; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fputs("usage: startup_bench PROGRAM.exe MINWIN.exe "
                   "[RUNS [FLOORWIN.exe [TOOL.exe...]]]\n",
                   stderr);
        return 2;
    }
    const std::wstring program = argv[1], minwin = argv[2];
    const int runs = argc >= 4 ? _wtoi(argv[3]) : 15;
    const std::wstring floor = argc >= 5 ? argv[4] : L"";
    std::vector<std::wstring> tools;
    for (int i = 5; i < argc; ++i) tools.push_back(argv[i]);

    // The program, minwin, the floor and the tools, each started once a round; who goes first
    // turns round by round, so that none always follows another.
    std::vector<std::wstring> programs = {program, minwin};
    if (!floor.empty()) programs.push_back(floor);
    const size_t firstTool = programs.size();
    programs.insert(programs.end(), tools.begin(), tools.end());
    // Warm-up: the file cache, Wine's own first-time work.
    for (const std::wstring& p : programs) StartOnce(p, false);
    std::vector<std::vector<Run>> results(programs.size());
    for (int i = 0; i < runs; ++i) {
        for (size_t k = 0; k < programs.size(); ++k) {
            const size_t which = (i + k) % programs.size();
            results[which].push_back(StartOnce(programs[which], false));
        }
    }
    const std::vector<Run>&ours = results[0], &theirs = results[1];
    const auto column = [](const std::vector<Run>& v, double Run::*field) {
        std::vector<double> out;
        for (const Run& r : v)
            if (r.*field >= 0) out.push_back(r.*field);
        return out;
    };
    const auto timesRow = [&](const char* name, const std::vector<Run>& v) {
        const Stats visible = StatsOf(column(v, &Run::visible)),
                    responsive = StatsOf(column(v, &Run::responsive));
        std::printf("| %s | %.1f / %.1f / %.1f | %.1f / %.1f / %.1f |\n", name, visible.min,
                    visible.median, visible.max, responsive.min, responsive.median,
                    responsive.max);
    };
    // The median of the ratios of each round's pair, so a slow moment of the machine hits both
    // sides.
    const auto ratiosTo = [&](const std::vector<Run>& v, const std::vector<Run>& base,
                              double Run::*field) {
        std::vector<double> out;
        for (size_t i = 0; i < v.size() && i < base.size(); ++i)
            if (v[i].*field > 0 && base[i].*field > 0) out.push_back(v[i].*field / base[i].*field);
        return Median(out);
    };
    const auto ratios = [&](const std::vector<Run>& v, double Run::*field) {
        return ratiosTo(v, theirs, field);
    };
    std::printf("## Start-up (%d runs each, alternating, after a warm-up)\n\n", runs);
    std::printf("| program | to visible ms (min / median / max) | to responsive ms (min / median / max) |\n");
    std::printf("|---|---|---|\n");
    timesRow("minwin", theirs);
    if (!floor.empty()) timesRow("floorwin (the platform's floor)", results[2]);
    timesRow("the program", ours);
    if (!floor.empty()) {
        std::printf("| floorwin's ratio (median of pairs) | %.2fx | %.2fx |\n",
                    ratios(results[2], &Run::visible), ratios(results[2], &Run::responsive));
        // What the program adds to the platform's floor, its own share of the start.
        std::printf("| the program's ratio to floorwin (median of pairs) | %.2fx | %.2fx |\n",
                    ratiosTo(ours, results[2], &Run::visible),
                    ratiosTo(ours, results[2], &Run::responsive));
    }
    std::printf("| **ratio** (median of pairs) | **%.2fx** (target <= 1.15x) | **%.2fx** (target <= 1.25x) |\n\n",
                ratios(ours, &Run::visible), ratios(ours, &Run::responsive));
    if (!floor.empty())
        std::printf("floorwin: common controls 6 with the theme, per-monitor scaling, and the seven "
                    "kinds of standard controls of the program's window, nothing of its own.\n\n");

    if (!tools.empty()) {
        std::printf("### Beside the system's own tools, in the same rounds\n\n");
        std::printf("| program | to visible ms (min / median / max) "
                    "| to responsive ms (min / median / max) "
                    "| ratio to minwin, visible / responsive "
                    "| the program's ratio to it, visible / responsive |\n");
        std::printf("|---|---|---|---|---|\n");
        for (size_t t = 0; t < tools.size(); ++t) {
            const std::vector<Run>& v = results[firstTool + t];
            std::wstring name = tools[t].substr(tools[t].find_last_of(L"\\/") + 1);
            if (column(v, &Run::visible).empty()) {
                std::printf("| %ls | did not start | | | |\n", name.c_str());
                continue;
            }
            const Stats visible = StatsOf(column(v, &Run::visible)),
                        responsive = StatsOf(column(v, &Run::responsive));
            std::printf("| %ls | %.1f / %.1f / %.1f | %.1f / %.1f / %.1f "
                        "| %.2fx / %.2fx | %.2fx / %.2fx |\n",
                        name.c_str(), visible.min, visible.median, visible.max, responsive.min,
                        responsive.median, responsive.max, ratios(v, &Run::visible),
                        ratios(v, &Run::responsive), ratiosTo(ours, v, &Run::visible),
                        ratiosTo(ours, v, &Run::responsive));
        }
        std::printf("\nBelow 1.00x in the last column, the program is visible or answers sooner "
                    "than that tool.\n\n");
    }

    // Memory: three runs each, medians.
    std::vector<Run> memOurs, memTheirs;
    for (int i = 0; i < 3; ++i) {
        memOurs.push_back(StartOnce(program, true));
        memTheirs.push_back(StartOnce(minwin, false));
    }
    const auto med = [](const std::vector<Run>& v, Memory Run::*when, auto field) {
        std::vector<double> out;
        for (const Run& r : v) out.push_back(double((r.*when).*field));
        return Median(out);
    };
    const double base = med(memTheirs, &Run::started, &Memory::privateMb);
    std::printf("## Memory (medians of 3 starts)\n\n");
    std::printf("| program, when | private MB | ratio to minwin | peak working set MB | GDI objects | USER objects |\n");
    std::printf("|---|---|---|---|---|---|\n");
    const auto row = [&](const char* what, const std::vector<Run>& v, Memory Run::*when) {
        const double priv = med(v, when, &Memory::privateMb);
        std::printf("| %s | %.2f | %.2fx | %.2f | %.0f | %.0f |\n", what, priv,
                    base > 0 ? priv / base : 0.0, med(v, when, &Memory::peakWorkingSetMb),
                    med(v, when, &Memory::gdi), med(v, when, &Memory::user));
    };
    row("minwin, started", memTheirs, &Run::started);
    row("the program, started", memOurs, &Run::started);
    row("the program, after 20 visits of every category", memOurs, &Run::worked);
    row("the program, after 20 more", memOurs, &Run::workedMore);
    std::printf("\nTarget: private <= 1.8x of minwin, no growth between the readings. "
                "GDI/USER counts read 0 where the system does not keep them (Wine).\n\n");
    return 0;
}
