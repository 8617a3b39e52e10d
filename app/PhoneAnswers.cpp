/*
 * Answers the phone's own prompts by acting on their objects directly: the picker that is the
 * window's top view controller, CameraAuthorization's open question or stored status, and the
 * shared MessageComposer, LocationManager and Geocoder. photo, sms and locate first check that
 * something waits for their answer and fail when nothing does. camera instead changes the stored
 * permission when nothing is asking. waiting() makes the same checks to list what is open, each
 * with the commands that answer it.
 */
#include "app/PhoneAnswers.h"

#include "app/TerminalText.h"
#include "platform/core/BoundedFile.h"
#include "platform/core/Photo.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/Geocoder.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/MessageComposer.h"
#include "platform/ui/CameraAuthorization.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/Window.h"

#include <cstdio>

namespace {

// The most of a text that a message repeats, in bytes.
constexpr std::size_t kLongestEcho = 80;

std::string quoted(const std::string& text) { return terminal_text::quoted(text, kLongestEcho); }

// Always four decimals: 31.230416 is shown as "31.2304".
std::string degrees(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// Any word but "send" or "cancel" ends the composer as failed.
sdk::MessageComposer::Result composerResult(const std::string& result)
{
    if (result == "send") {
        return sdk::MessageComposer::Result::Sent;
    }
    return result == "cancel" ? sdk::MessageComposer::Result::Cancelled : sdk::MessageComposer::Result::Failed;
}

// Joined with ", ": {"a", "b"} gives "a, b"; an empty list reads "nobody yet".
std::string recipientsText(const std::vector<std::string>& recipients)
{
    std::string text;
    for (const auto& recipient : recipients) {
        text += (text.empty() ? "" : ", ") + recipient;
    }
    return text.empty() ? "nobody yet" : text;
}

} // namespace

void PhoneAnswers::waitForFixes() { sdk::LocationManager::shared()->setFixesWaitForAnswer(true); }

std::string PhoneAnswers::waiting(const ui::Window* window)
{
    std::string lines;
    // The picker is listed only while it is the top view controller.
    if (window && dynamic_cast<ui::ImagePickerController*>(window->topViewController())) {
        lines += "the photo picker is open: photo <file> | photo cancel\n";
    }
    if (ui::CameraAuthorization::isAsking()) {
        lines += "the phone asks whether the app may use the camera: camera allow | refuse\n";
    }
    if (sdk::MessageComposer::shared()->isPresented()) {
        lines += "the text-message composer is open: sms send | cancel | fail\n";
    }
    if (sdk::LocationManager::shared()->isWaitingForFix()) {
        lines += "the app asks where the phone is: location <latitude> <longitude> [city] | location none\n";
    }
    return lines;
}

CommandOutcome PhoneAnswers::photo(ui::Window& window, const std::string& fileOrCancel)
{
    auto* top = window.topViewController();
    auto* picker = dynamic_cast<ui::ImagePickerController*>(top);
    if (!picker) {
        return CommandOutcome::failure("no photo picker shows");
    }
    // Holds the picker until this returns, in case cancelling or picking releases the window's
    // reference to it.
    const auto keep = picker->shared_from_this();
    if (fileOrCancel == "cancel") {
        picker->cancel();
        return {true, "the person cancelled the photo picker"};
    }
    // A photo is bounded as a picture fetched by its address is.
    std::string why;
    // A file over the picture limit is refused here with the reason in `why`, before any decoding.
    const auto bytes = core::BoundedFile::read(fileOrCancel, ui::RemoteImageLoader::kPictureLimit, why);
    if (!bytes) {
        return CommandOutcome::failure("cannot read the file " + quoted(fileOrCancel) + ": " + why);
    }
    // Cleared so the failure message carries only the decoder's reason.
    why.clear();
    auto photo = core::Photo::decode(core::Data(bytes->begin(), bytes->end()), &why);
    if (!photo) {
        return CommandOutcome::failure(quoted(fileOrCancel) + " cannot be picked: " + why);
    }
    // The size is taken now because the photo is moved into the picker on the next line.
    const auto size = photo->size();
    picker->pickPhoto(std::move(photo));
    return {true, "picked a photo of " + std::to_string(size.width) + "x" + std::to_string(size.height) + " pixels"};
}

CommandOutcome PhoneAnswers::camera(const std::string& answer)
{
    // Any answer but "allow" is taken as a refusal.
    const bool allowed = answer == "allow";
    if (ui::CameraAuthorization::isAsking()) {
        ui::CameraAuthorization::answerRequest(allowed);
        return {true, allowed ? "the person let the app use the camera" : "the person refused the app the camera"};
    }
    using Status = ui::CameraAuthorization::Status;
    // With no question open, the answer becomes the stored permission that later requests will
    // find.
    ui::CameraAuthorization::setStatus(allowed ? Status::Authorized : Status::Denied);
    return {true, std::string("nothing asked: the phone's settings now ") +
                      (allowed ? "let the app use the camera" : "refuse the app the camera")};
}

CommandOutcome PhoneAnswers::sms(const std::string& result)
{
    auto composer = sdk::MessageComposer::shared();
    if (!composer->isPresented()) {
        return CommandOutcome::failure("no text message is being written");
    }
    // Built before finish(), so it names the body and recipients as they were when the person
    // ended the message.
    const std::string message =
        "the text message " + quoted(composer->body()) + " to " + recipientsText(composer->recipients());
    (void)composer->finish(composerResult(result));
    const char* ended = result == "send" ? " was sent" : result == "cancel" ? " was cancelled" : " failed to send";
    return {true, message + ended};
}

CommandOutcome PhoneAnswers::locate(const std::vector<double>& fix, const std::string& city)
{
    std::optional<sdk::Coordinate> coordinate;
    // Any count of numbers other than two means the phone found no fix, the same as an empty list.
    if (fix.size() == 2) {
        coordinate = sdk::Coordinate{fix[0], fix[1]};
    }
    // When no request waits, this returns before the city is touched, so the geocoder keeps its
    // earlier city.
    if (!sdk::LocationManager::shared()->answerFix(coordinate)) {
        return CommandOutcome::failure("the app is not asking where the phone is");
    }
    // An empty city sets none, so the geocoder names no city for this fix.
    sdk::Geocoder::shared()->setCity(city.empty() ? std::nullopt : std::optional<std::string>(city));
    if (!coordinate) {
        return {true, "the phone found no fix"};
    }
    return {true,
            "the phone found " + degrees(coordinate->latitude) + ", " + degrees(coordinate->longitude) +
                (city.empty() ? "; the geocoder names no city there" : "; the geocoder names it " + quoted(city))};
}
