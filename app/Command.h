#pragma once

#include "platform/core/Clock.h"

#include <string>
#include <vector>

// What a person asks of the app at the terminal, one per line.
enum class CommandKind {
    Tap,    // a view by its number in the picture, or by its text
    Type,   // text into the field being edited
    Field,  // a field by number or text, emptied, then the text typed
    Return, // the keyboard's return key
    Back,   // the navigation bar's left item
    Tab,    // a tab of the tab bar, 1 to 3
    Alert,  // a button of the open alert, by title
    Pull,   // pulls the list down to refresh it
    More,   // pulls the list up to load more
    Swipe,  // moves the front-most view that scrolls that way by a page
    Wheel,  // turns a wheel of the picker shown to a row
    Date,   // turns the date picker shown to a date
    Delete, // swipes a row of a list and confirms its deletion
    Drag,   // a finger drags a view
    Link,   // follows a link of the web page shown
    Page,   // script text run in the web page shown
    Photo,  // picks a photo in the picker shown, or cancels it
    Camera, // the person's answer about the camera
    Sms,    // the text-message composer's result
    Locate, // the phone's location fix and the geocoder's city
    Wait,   // lets real time pass while answers arrive
    Pay,    // the waiting payment's answer
    Share,  // the waiting share's answer
    Push,   // a push payload reaching the app, or an answer of the push road
    Open,   // a call-back URL from another app
    Login,  // a shortcut to the login screen, as the app presents it when it wants a login
    Show,   // draws the window again
    Help,
    Quit,
};

struct Command {
    CommandKind kind = CommandKind::Show;
    // Tap, Field, Delete and Drag: the view by number (0: by `target`);
    // Tab: 1 to 3; Wheel: the row from 1 (0: by `target`).
    int number = 0;
    // Tap, Field, Delete and Drag: the text shown; Alert: the button; Pay
    // and Share: the result; Swipe: left, right, up or down; Open: the URL;
    // Push: token, token-error, bind or unbind (empty for a payload);
    // Wheel: the row's title; Date: the date as the wheels show it; Link:
    // the link's text or address; Photo: the file, or cancel; Camera: allow
    // or refuse; Sms: send, cancel or fail; Locate: none for no fix.
    std::string target;
    // Type and Field: the text to type; Share: the client; Push: the JSON
    // payload; Open: the source app; Page: the script;
    // Locate: the city the geocoder names ("" for none).
    std::string text;
    core::Millis millis = 0;
    // Wheel: the wheel from 1, left to right.
    int wheel = 0;
    // Drag: how far the finger moves, right and down; Locate: latitude and
    // longitude.
    std::vector<double> amounts;

    friend bool operator==(const Command&, const Command&) = default;
};
