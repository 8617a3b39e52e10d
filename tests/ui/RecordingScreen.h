#pragma once

#include "platform/core/RunLoop.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace uitest {

// A screen that writes each lifecycle call, with the clock time, into a
// journal shared by the screens of a test: "Home willAppear(1) @0".
class RecordingScreen : public ui::ViewController {
public:
    using Journal = std::shared_ptr<std::vector<std::string>>;

    RecordingScreen(std::string name, Journal journal) : name_(std::move(name)), journal_(std::move(journal)) {}
    [[nodiscard]] std::string className() const override { return name_; }

    void viewDidLoad() override { note("didLoad"); }
    void viewWillAppear(bool animated) override { note("willAppear", animated); }
    void viewDidAppear(bool animated) override { note("didAppear", animated); }
    void viewWillDisappear(bool animated) override { note("willDisappear", animated); }
    void viewDidDisappear(bool animated) override { note("didDisappear", animated); }

private:
    void note(const std::string& call, int animated = -1)
    {
        std::string line = name_ + " " + call;
        if (animated >= 0) {
            line += animated ? "(1)" : "(0)";
        }
        journal_->push_back(line + " @" + std::to_string(core::RunLoop::main().now()));
    }

    std::string name_;
    Journal journal_;
};

} // namespace uitest
