#pragma once

namespace web {

// Why a web view is about to load something.
enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

} // namespace web
