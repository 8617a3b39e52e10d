#pragma once

#include "platform/ui/LayoutOwner.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <functional>
#include <string>

namespace ui {

// Interface layouts: files "<name>.layout" in the resource folder's
// "layouts" folder, one view per line, nested by two spaces of indent:
//
//     # the login screen
//     View frame=0,0,375,667 background=rgb(240,241,241)
//       Label frame=20,84,80,21 text="手机号" font="system 15" color=darkGray
//       TextField outlet=phoneTF frame=100,80,255,30 placeholder="请输入手机号" keyboard=numberPad
//       Button outlet=loginBtn frame=20,200,335,44 title="一键登陆" titleColor=white background=rgb(235,91,38) action=loginAction
//
// A line is a class name and attributes key=value (quote values with
// blanks). Every view takes: frame=x,y,w,h background alpha hidden tag
// clips interaction radius border borderColor name (accessibility id)
// outlet (bound to the owner; also the view's name when it has none)
// autoresizing=flexibleWidth|flexibleHeight|flexibleLeftMargin|...
// Labels: text font ("system 15", "bold 18") color align (left, center,
// right) lines. Text fields and views: text placeholder font color
// keyboard (default, numberPad, phonePad, namePhonePad, decimalPad,
// numbersAndPunctuation, email, ascii, url) returnKey (default, go, next,
// done, search, send) secure. Buttons: type (custom, system) title
// selectedTitle disabledTitle titleColor selectedTitleColor
// highlightedTitleColor image selectedImage highlightedImage
// backgroundImage font enabled selected. Controls: action (an action of
// the owner) with events (touchUpInside by default, touchDown,
// valueChanged, editingChanged). Segmented controls: segments="收入|支出"
// selectedSegment. Image views: image. Switches: on. Toolbars take their
// items from code. Colours: a name (white, black, clear, lightGray, gray,
// darkGray, red), #rrggbb or rgb(r,g,b[,a]). Classes of the app register
// with registerClass(). Problems are logged with the file's name and
// line, and the rest of the layout still loads.
class Layout {
public:
    using Factory = std::function<ViewPtr()>;
    // Hears that a layout cannot be used: its name, the file read, and
    // why ("the file is missing", "it cannot be read: it is not a regular
    // file: a named pipe", "it holds no view", "it lacks the outlet
    // \"phoneTF\" that its screen uses").
    using FailureHandler =
        std::function<void(const std::string& name, const std::string& path, const std::string& why)>;
    // What load() throws once a failure handler has heard of a layout that
    // cannot be used: the screen that asked cannot go on, so the program
    // unwinds to its top and ends as it always does. Not a std::exception,
    // so that no handler of ordinary errors on the way takes it.
    struct Unusable {
        std::string name;
    };

    // The most a layout file may hold; a larger one is not read.
    static constexpr std::size_t kFileLimit = std::size_t{1} << 20;
    // Why a missing layout file cannot be loaded, as the failure handler hears it.
    static constexpr const char* kMissing = "the file is missing";

    // The layout's root view, bound to the owner. A layout file is read as
    // a bounded regular file (a folder, a named pipe or a device is refused
    // unread), must yield a root view and bind every outlet the owner uses;
    // one that does not is logged, and gives null, or throws Unusable once
    // the failure handler has been told where one is set.
    [[nodiscard]] static ViewPtr load(const std::string& name, LayoutOwner& owner);
    // The same from the text of a layout (`name` names it in log lines).
    [[nodiscard]] static ViewPtr parse(const std::string& text, LayoutOwner& owner, const std::string& name);
    static void registerClass(const std::string& className, Factory factory);
    // A program whose screens cannot go on without their layouts (their
    // outlets would be empty) stops through this; by default a screen gets
    // an empty view.
    static void setFailureHandler(FailureHandler handler);
};

} // namespace ui
