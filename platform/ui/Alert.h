#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Window;

// What alerts and action sheets share: a title, a message, buttons by
// index, a tag. Shown on the key window one at a time, above every
// screen; one shown while another is open waits in line. A tap on a
// button tells the delegate its index, then the alert goes and the next
// in line shows.
class Alert : public std::enable_shared_from_this<Alert> {
public:
    virtual ~Alert() = default;
    [[nodiscard]] virtual std::string className() const = 0;

    [[nodiscard]] const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    [[nodiscard]] const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    [[nodiscard]] const std::vector<std::string>& buttonTitles() const { return buttons_; }
    int addButtonWithTitle(std::string title);
    [[nodiscard]] int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    [[nodiscard]] std::string buttonTitleAtIndex(int index) const;
    // -1 when there is no such button.
    [[nodiscard]] int indexOfButton(const std::string& title) const;
    [[nodiscard]] int cancelButtonIndex() const { return cancelIndex_; }
    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Shows on the key window (queued behind an open one). Without a key
    // window nothing shows and a line is logged.
    void show();
    [[nodiscard]] bool isVisible() const;
    // The person taps the button at the index; false when there is no such
    // button or the alert is not the one showing.
    bool tapButton(int index);
    // Closes from code without telling the delegate of a click.
    void dismissWithClickedButtonIndex(int index, bool animated);
    // "Alert "title" "message" [确定] [取消]".
    [[nodiscard]] std::string description() const;

protected:
    Alert(std::string title, std::string message) : title_(std::move(title)), message_(std::move(message)) {}
    void setCancelButtonIndex(int index) { cancelIndex_ = index; }
    void showOn(Window* window);
    virtual void notifyClicked(int index) = 0;
    virtual void notifyDismissed(int index) { (void)index; }

private:
    std::string title_;
    std::string message_;
    std::vector<std::string> buttons_;
    int cancelIndex_ = -1;
    int tag_ = 0;
    Window* window_ = nullptr;
};

using AlertPtr = std::shared_ptr<Alert>;

} // namespace ui
