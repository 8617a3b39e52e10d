// A list screen's table of 100, 10,000 and 1,000,000 rows, scrolled from
// the top to the bottom and back in steps of a few rows. What a person
// feels must not depend on the length of the list: the cells made stay at
// the rows in view plus the reuse pool, and the time per scroll step stays
// flat (aim: at most 1.20 times from 100 to 1,000,000 rows).

#include "platform/ui/Screen.h"
#include "shell/ZQBaseTableViewController.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kRowHeight = 44;
// A step scrolls a little over five rows, so each step brings new rows in.
constexpr double kStep = 230;
constexpr int kRuns = 5;
// A run scrolls down and back until it has made this many steps, so that a
// short list is timed over as many steps as a long one.
constexpr long kStepsPerRun = 200'000;

// A plain list on the list base: one text per row in the default cell,
// as long in every row of every list (the row's number in seven digits),
// counting the cells it makes.
class NumberList : public ZQBaseTableViewController {
public:
    explicit NumberList(std::size_t rows)
    {
        auto list = std::make_shared<core::List>();
        list->reserve(rows);
        for (std::size_t i = 0; i < rows; ++i) {
            list->append(core::Value(static_cast<std::int64_t>(i)));
        }
        setDataSource(std::move(list));
    }

    void viewDidLoad() override
    {
        ZQBaseTableViewController::viewDidLoad();
        tableView()->setRowHeight(kRowHeight);
        tableView()->registerCell(kDefaultCellIdentifier, [this] {
            ++cellsMade;
            return std::make_shared<ui::TableViewCell>();
        });
    }

    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override
    {
        auto cell = ZQBaseTableViewController::cellForRowAtIndexPath(table, path);
        char text[16];
        std::snprintf(text, sizeof text, "第%07lld行", static_cast<long long>(rowValueAt(path).intValue()));
        cell->textLabel().setText(text);
        return cell;
    }

    int cellsMade = 0;
};

struct Figures {
    std::size_t rows = 0;
    long steps = 0;
    double nanosPerStep = 0;
    int cellsMade = 0;
    std::size_t mostInView = 0;
};

// Scrolls the table by `step` from `from` to `to` (either way), keeping the
// largest number of cells in view.
long scroll(ui::TableView& table, double from, double to, double step, std::size_t& mostInView)
{
    long steps = 0;
    const double direction = to >= from ? 1 : -1;
    for (double y = from;; y += direction * step) {
        const bool last = direction > 0 ? y >= to : y <= to;
        table.setContentOffset({0, last ? to : y}, false);
        mostInView = std::max(mostInView, table.visibleCells().size());
        ++steps;
        if (last) {
            return steps;
        }
    }
}

Figures measure(std::size_t rows)
{
    auto list = std::make_shared<NumberList>(rows);
    list->view()->setFrame(ui::Rect(0, 0, 375, 603));
    ui::TableView& table = *list->tableView();
    table.setFrame(list->view()->bounds());
    table.reloadData();
    const double bottom = table.contentSize().height - table.bounds().height();

    Figures figures;
    figures.rows = rows;
    double best = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        long steps = 0;
        while (steps < kStepsPerRun) {
            steps += scroll(table, 0, bottom, kStep, figures.mostInView);
            steps += scroll(table, bottom, 0, kStep, figures.mostInView);
        }
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        const double perStep = spent.count() / static_cast<double>(steps);
        if (run == 0 || perStep < best) {
            best = perStep;
        }
        figures.steps = steps;
    }
    figures.nanosPerStep = best;
    figures.cellsMade = list->cellsMade;
    return figures;
}

} // namespace

int main()
{
    ui::Screen::main().setSize({375, 667});
    std::vector<Figures> all;
    std::printf("%10s %10s %14s %11s %14s\n", "rows", "steps", "ns per step", "cells made", "most in view");
    for (const std::size_t rows : {std::size_t{100}, std::size_t{10'000}, std::size_t{1'000'000}}) {
        const Figures f = measure(rows);
        std::printf("%10zu %10ld %14.0f %11d %14zu\n", f.rows, f.steps, f.nanosPerStep, f.cellsMade, f.mostInView);
        std::fflush(stdout);
        all.push_back(f);
    }
    const double ratio = all.back().nanosPerStep / all.front().nanosPerStep;
    std::printf("time per step, 1,000,000 rows / 100 rows: %.2f (aim: at most 1.20)\n", ratio);
    std::printf("cells made at 1,000,000 rows: %d, rows in view at most: %zu (aim: the rows in view and the pool)\n",
                all.back().cellsMade, all.back().mostInView);
    return 0;
}
