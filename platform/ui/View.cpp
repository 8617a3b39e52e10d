/*
 * Implements the view tree: subviews are owned through shared pointers in back-to-front order,
 * each child points back to its parent, and the order of the list drives both hit testing (front
 * first) and insertion. boundsSizeChanged resizes children by their autoresizing masks and marks
 * the view for layout, whose pass is posted to the main run loop; layoutIfNeeded runs the screen's
 * hooks around layoutSubviews and then recurses into every child. Coordinate conversion walks
 * superview links through each layer, and the first-responder calls all go through the window
 * reached from the root.
 */
#include "platform/ui/View.h"

#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

View::View() : layer_(*this) {}

View::View(Rect frame) : layer_(*this) { layer_.setFrame(frame); }

// Children and recognizers may outlive this view through other shared owners, so their
// back-pointers are cleared rather than left pointing at a dead view.
View::~View()
{
    for (auto& child : subviews_) {
        child->superview_ = nullptr;
    }
    for (auto& recognizer : recognizers_) {
        recognizer->view_ = nullptr;
    }
}

void View::addSubview(ViewPtr view) { insertSubview(std::move(view), subviews_.size()); }

void View::insertSubview(ViewPtr view, std::size_t index)
{
    // Null and the view itself are ignored, so a view never becomes its own parent.
    if (!view || view.get() == this) {
        return;
    }
    // A child already here is only reordered: it is pulled out and put back at the clamped index,
    // and removeFromSuperview is skipped, so it does not leave the tree or lose the first
    // responder.
    if (view->superview_ == this) {
        auto kept = detach(view.get());
        index = std::min(index, subviews_.size());
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), std::move(kept));
        return;
    }
    view->removeFromSuperview();
    view->superview_ = this;
    // An index past the end clamps to the end, which is how addSubview can pass size().
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), std::move(view));
}

void View::insertSubviewBelow(ViewPtr view, const View* sibling)
{
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    // When the sibling is not a child, the iterator is end(), the index equals size() and the view
    // goes on top.
    const auto index = static_cast<std::size_t>(it - subviews_.begin());
    if (view && view->superview_ == this) {
        // Moving within this view: the sibling's index shifts once it is out.
        auto own = std::find(subviews_.begin(), subviews_.end(), view);
        // E.g. children [A, V, B], V placed below B: B is at 2, V at 1 comes out first, so V goes
        // back in at 1 and the list stays [A, V, B].
        insertSubview(std::move(view), own < it ? index - 1 : index);
        return;
    }
    insertSubview(std::move(view), index);
}

void View::insertSubviewAbove(ViewPtr view, const View* sibling)
{
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    // An unknown sibling puts the view on top, as insertSubviewBelow does.
    if (it == subviews_.end()) {
        addSubview(std::move(view));
        return;
    }
    const auto index = static_cast<std::size_t>(it - subviews_.begin()) + 1;
    if (view && view->superview_ == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view);
        // E.g. children [V, A, B], V placed above A: index is 2, but V sits before A, so after it
        // comes out it goes in at 1, giving [A, V, B].
        insertSubview(std::move(view), own < it ? index - 1 : index);
        return;
    }
    insertSubview(std::move(view), index);
}

// Hands back the owning pointer of a child, or null when it is not a child; superview_ is left for
// the caller to set.
ViewPtr View::detach(const View* child)
{
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == child; });
    if (it == subviews_.end()) {
        return nullptr;
    }
    ViewPtr kept = std::move(*it);
    subviews_.erase(it);
    return kept;
}

void View::bringSubviewToFront(const View* view)
{
    // Unknown views are ignored; the end of the list is the front, the first place hitTest looks.
    if (auto kept = detach(view)) {
        subviews_.push_back(std::move(kept));
    }
}

void View::sendSubviewToBack(const View* view)
{
    if (auto kept = detach(view)) {
        subviews_.insert(subviews_.begin(), std::move(kept));
    }
}

void View::willLeaveTree()
{
    // Only a first responder inside this subtree resigns; one elsewhere in the window keeps its
    // place.
    if (auto* win = window()) {
        if (auto* responder = win->firstResponder(); responder && responder->isDescendantOf(this)) {
            responder->resignFirstResponder();
        }
    }
}

void View::removeFromSuperview()
{
    if (!superview_) {
        return;
    }
    // Runs while still attached, since window() needs the path up to the root to find the first
    // responder.
    willLeaveTree();
    View* parent = superview_;
    // Keep this view alive until the call is over: the parent may have been
    // its only owner.
    ViewPtr kept = parent->detach(this);
    superview_ = nullptr;
}

void View::removeAllSubviews()
{
    // Copied because each removal erases from subviews_ during the loop; the copy also keeps every
    // child alive until all are removed.
    const auto children = subviews_;
    for (const auto& child : children) {
        child->removeFromSuperview();
    }
}

// This view is checked before its children, so asking for tag 0 returns this view whenever its own
// tag is still the default 0.
View* View::viewWithTag(int tag)
{
    if (tag_ == tag) {
        return this;
    }
    for (const auto& child : subviews_) {
        if (auto* found = child->viewWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

bool View::isDescendantOf(const View* ancestor) const
{
    // A view counts as its own descendant; a null ancestor never matches, since the loop stops
    // before reaching null.
    for (const View* v = this; v; v = v->superview_) {
        if (v == ancestor) {
            return true;
        }
    }
    return false;
}

Window* View::window() const
{
    const View* root = this;
    while (root->superview_) {
        root = root->superview_;
    }
    // A view without a superview has no window here; for any other view the root's overridable
    // window() gives the answer.
    return root == this ? nullptr : root->window();
}

void View::boundsSizeChanged(Size oldSize)
{
    // Children are moved and resized from the old and new size before layout is requested, so
    // layoutSubviews sees their new frames.
    if (autoresizesSubviews_) {
        const Size newSize = bounds().size;
        for (const auto& child : subviews_) {
            resizeSubview(*child, oldSize, newSize);
        }
    }
    setNeedsLayout();
}

namespace {

// Spreads `delta` over the flexible parts in proportion to their sizes
// (evenly when they are all zero); returns the new parts.
void distribute(double delta, double parts[3], const bool flexible[3])
{
    double total = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        if (flexible[i]) {
            total += parts[i];
            ++count;
        }
    }
    // With no flexible part the parts are kept as they are, so the frame does not change.
    if (count == 0) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (flexible[i]) {
            // E.g. width grows 300 to 400 with left 50, width 200, right 50 and FlexibleWidth and
            // FlexibleRightMargin: total 250, so width gains 100*200/250 = 80 and right gains 20,
            // giving 280 and 70. When every flexible part is zero the delta is split evenly, 30
            // over two parts giving 15 each.
            parts[i] += total > 0 ? delta * parts[i] / total : delta / count;
        }
    }
}

} // namespace

void View::resizeSubview(View& subview, Size oldSize, Size newSize)
{
    const unsigned mask = subview.autoresizing_;
    if (mask == AutoresizingNone) {
        return;
    }
    const Rect f = subview.frame();
    // Left margin, width and right margin are measured against the old size; the right margin is
    // negative for a child that sticks out past the edge.
    double horizontal[3] = {f.x(), f.width(), oldSize.width - f.maxX()};
    const bool flexH[3] = {(mask & FlexibleLeftMargin) != 0, (mask & FlexibleWidth) != 0,
                           (mask & FlexibleRightMargin) != 0};
    distribute(newSize.width - oldSize.width, horizontal, flexH);
    double vertical[3] = {f.y(), f.height(), oldSize.height - f.maxY()};
    const bool flexV[3] = {(mask & FlexibleTopMargin) != 0, (mask & FlexibleHeight) != 0,
                           (mask & FlexibleBottomMargin) != 0};
    distribute(newSize.height - oldSize.height, vertical, flexV);
    // Only the origin and size are taken back; the trailing margins just absorb their share.
    subview.setFrame({horizontal[0], vertical[0], horizontal[1], vertical[1]});
}

void View::setNeedsLayout()
{
    needsLayout_ = true;
    // Repeated calls in one turn post a single pass.
    if (layoutPosted_) {
        return;
    }
    // A view not owned by a shared_ptr is marked but gets no posted pass; only a direct
    // layoutIfNeeded lays it out.
    if (weak_from_this().expired()) {
        return;
    }
    layoutPosted_ = true;
    core::RunLoop::main().post(core::whileAlive(weak_from_this(), [this] {
        // Cleared before the pass, so a layoutSubviews that calls setNeedsLayout posts a fresh
        // one.
        layoutPosted_ = false;
        layoutIfNeeded();
    }));
}

void View::layoutIfNeeded()
{
    if (needsLayout_) {
        // Cleared before the hooks, so a setNeedsLayout from inside them marks the view again
        // instead of being lost.
        needsLayout_ = false;
        if (viewController_) {
            viewController_->viewWillLayoutSubviews();
        }
        layoutSubviews();
        if (viewController_) {
            viewController_->viewDidLayoutSubviews();
        }
    }
    // Children are copied since layout code may add or remove subviews; every child is visited
    // whether it is marked or not.
    const auto children = subviews_;
    for (const auto& child : children) {
        child->layoutIfNeeded();
    }
}

Size View::sizeThatFits(Size) const { return bounds().size; }

void View::sizeToFit()
{
    // The base sizeThatFits returns the current size, so sizeToFit only changes views whose class
    // overrides it; the origin always stays.
    const Size fitted = sizeThatFits({0, 0});
    const Rect f = frame();
    setFrame({f.origin, fitted});
}

void View::drawRect(DrawContext&, Rect) {}

DrawContext View::drawing()
{
    // A fresh context each call, holding only what drawRect records for the full bounds.
    DrawContext context;
    drawRect(context, bounds());
    return context;
}

Point View::convertPointTo(Point point, const View* target) const
{
    // Up to the root, then down to the target.
    Point p = point;
    // The root's own layer is never applied: the loop stops at the view without a superview, so
    // root coordinates are those inside the root view.
    for (const View* v = this; v->superview_; v = v->superview_) {
        p = v->layer_.toSuper(p);
    }
    return target ? target->convertPointFrom(p, nullptr) : p;
}

Point View::convertPointFrom(Point point, const View* source) const
{
    const Point inRoot = source ? source->convertPointTo(point, nullptr) : point;
    // The path leaves out the root, matching convertPointTo, and is replayed from the top down
    // because each fromSuper expects its parent's coordinates.
    std::vector<const View*> chain;
    for (const View* v = this; v->superview_; v = v->superview_) {
        chain.push_back(v);
    }
    Point p = inRoot;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        p = (*it)->layer_.fromSuper(p);
    }
    return p;
}

Rect View::convertRectTo(Rect rect, const View* target) const
{
    const Point a = convertPointTo(rect.origin, target);
    const Point b = convertPointTo({rect.maxX(), rect.maxY()}, target);
    // The result spans the two mapped corners, using min and abs so a flipping transform still
    // yields a positive size.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool View::pointInside(Point point) const { return bounds().contains(point); }

// Alpha of 0.01 or less counts as invisible, the same cutoff isVisibleInTree uses.
bool View::takesTouches() const { return interaction_ && !hidden_ && alpha_ > 0.01; }

View* View::hitTest(Point point)
{
    // A view that refuses touches or misses the point also hides its whole subtree from the hit
    // test, even children that stick out past its bounds.
    if (!takesTouches() || !pointInside(point)) {
        return nullptr;
    }
    const auto children = subviews_;
    // Children are tried from the front, each with the point moved into its own coordinates; the
    // first hit wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const Point local = (*it)->layer_.fromSuper(point);
        if (auto* hit = (*it)->hitTest(local)) {
            return hit;
        }
    }
    return this;
}

bool View::handleTap(Point) { return recognizeTap(); }

void View::touchesBegan(const Touch&) {}

void View::touchesMoved(const Touch&) {}

void View::touchesEnded(const Touch&) {}

bool View::handlesTaps() const
{
    for (const auto& recognizer : recognizers_) {
        // Only enabled tap recognizers count; other recognizer kinds are ignored.
        if (dynamic_cast<const TapGestureRecognizer*>(recognizer.get()) && recognizer->isEnabled()) {
            return true;
        }
    }
    return false;
}

bool View::recognizeTap()
{
    for (const auto& recognizer : recognizers_) {
        // Tried in the order added, stopping at the first tap recognizer whose recognize()
        // accepts.
        if (dynamic_cast<TapGestureRecognizer*>(recognizer.get()) && recognizer->recognize()) {
            return true;
        }
    }
    return false;
}

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer)
{
    if (!recognizer) {
        return;
    }
    recognizer->view_ = this;
    recognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer)
{
    std::erase_if(recognizers_, [&](const auto& r) {
        if (r.get() != recognizer) {
            return false;
        }
        // Cleared inside the predicate, so each matching entry has its back-pointer reset before
        // it is erased.
        r->view_ = nullptr;
        return true;
    });
}

bool View::isVisibleInTree() const
{
    for (const View* v = this; v; v = v->superview_) {
        // Hidden or nearly transparent anywhere up the chain hides this view too.
        if (v->hidden_ || v->alpha_ <= 0.01) {
            return false;
        }
    }
    return true;
}

bool View::becomeFirstResponder()
{
    if (!canBecomeFirstResponder()) {
        return false;
    }
    // A view outside any window cannot become first responder; the window decides the rest.
    auto* win = window();
    if (!win) {
        return false;
    }
    return win->makeFirstResponder(this);
}

bool View::resignFirstResponder()
{
    auto* win = window();
    // Resigning always reports success; a view that is not the first responder leaves the window
    // alone.
    if (!win || win->firstResponder() != this) {
        return true;
    }
    win->clearFirstResponder();
    return true;
}

bool View::isFirstResponder() const
{
    auto* win = window();
    return win && win->firstResponder() == this;
}

bool View::endEditing(bool)
{
    auto* win = window();
    if (!win) {
        return false;
    }
    auto* responder = win->firstResponder();
    // The force flag is unused; the result is false when nothing inside this view is first
    // responder, else what resignFirstResponder returns.
    if (!responder || !responder->isDescendantOf(this)) {
        return false;
    }
    return responder->resignFirstResponder();
}

} // namespace ui
