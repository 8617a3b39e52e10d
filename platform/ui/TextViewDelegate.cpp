/*
 * Defaults for every text view delegate call: the begin-editing and text-change questions answer
 * yes; the notices do nothing.
 */
#include "platform/ui/TextViewDelegate.h"

namespace ui {

bool TextViewDelegate::textViewShouldBeginEditing(TextView&) { return true; }
void TextViewDelegate::textViewDidBeginEditing(TextView&) {}
void TextViewDelegate::textViewDidEndEditing(TextView&) {}
bool TextViewDelegate::textViewShouldChangeText(TextView&, TextRange, const std::string&) { return true; }
void TextViewDelegate::textViewDidChange(TextView&) {}

} // namespace ui
