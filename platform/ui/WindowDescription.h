#pragma once

#include <functional>
#include <string>

namespace ui {

class View;
class Window;

// A deterministic text picture of the window, what the terminal shows and
// what a failing test prints: each seen view that shows something, one
// per line, indented by depth, front-most last:
//   screen ZQLoginVC "登录"            (the root view of a screen)
//   NavigationBar [< 返回] "登录" [注册]
//   Label "手机号"
//   TextField "" [placeholder "请输入手机号" editing]
//   Button "获取验证码" [disabled]
//   TabBar [途沃车险*] [途沃商城] [我的]
//   Toolbar ~ [完成]                  (a flexible space, then an item)
//   SegmentedControl [收入*] [支出]    (the selected segment starred)
//   Hud "加载中..." [spinner]
//   ImageView [line]                  (a view drawn only by its background:
//                                      a line at most 2 points thick, else a band)
// then the keyboard and the open alert (with how many wait behind it).
[[nodiscard]] std::string describeWindow(const Window& window);
// The same picture with a mark before the lines of some views
// ("[3] Button "登录""): `mark` gives a view's mark, "" for none. A marked
// view gets a line even when it shows nothing else.
using ViewMark = std::function<std::string(const View&)>;
[[nodiscard]] std::string describeWindow(const Window& window, const ViewMark& mark);
// The same picture of one view's subtree.
[[nodiscard]] std::string describeView(const View& view);
// One line for one view (no indentation, no line break).
[[nodiscard]] std::string describeViewLine(const View& view);
// Whether a view counts as seen where its superview is: not hidden, not
// transparent, and not wholly outside the visible bounds of a clipping
// scroll view that holds it (a carousel's other pages, a pull-down header
// above the top). The picture leaves out what is not seen, and so does
// finding views to act on (Interaction, for the driver and the terminal).
[[nodiscard]] bool isSeenInSuperview(const View& view);

} // namespace ui
