#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/View.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// What a layout binds to: outlets by name (fields that keep weak
// references to the views the layout made) and actions by name (the
// owner's operations, run when a control sends its event). Screens and
// cells register theirs in their constructors:
//     outlet("phoneTF", phoneTF);                  // std::weak_ptr<TextField> phoneTF;
//     action("loginAction", [this](Control&) { login(); });
class LayoutOwner {
public:
    using Binder = std::function<bool(const ViewPtr& view)>;

    virtual ~LayoutOwner() = default;

    // Binds the view to the outlet; false when there is no such outlet or
    // the view is not of the outlet's class.
    [[nodiscard]] virtual bool bindOutlet(const std::string& name, const ViewPtr& view);
    // The action of that name (empty when there is none).
    [[nodiscard]] virtual Control::Action actionNamed(const std::string& name) const;
    // The owner the actions belong to (none: they always run).
    [[nodiscard]] virtual core::Owner actionOwner() const { return core::Owner::none(); }
    // The names of the outlets the owner uses, in order of name: a layout
    // loaded for it must bind each.
    [[nodiscard]] std::vector<std::string> outletNames() const;

protected:
    void registerOutlet(std::string name, Binder binder) { outlets_[std::move(name)] = std::move(binder); }
    void action(std::string name, Control::Action run) { actions_[std::move(name)] = std::move(run); }
    // An outlet field of a view class.
    template <typename T>
    void outlet(std::string name, std::weak_ptr<T>& field)
    {
        registerOutlet(std::move(name), [&field](const ViewPtr& view) {
            auto typed = std::dynamic_pointer_cast<T>(view);
            field = typed;
            return typed != nullptr;
        });
    }

private:
    std::map<std::string, Binder> outlets_;
    std::map<std::string, Control::Action> actions_;
};

} // namespace ui
