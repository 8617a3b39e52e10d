// The one-field editor as its openers use it: a text that passes the
// title's check is handed back and the editor closes; one that fails
// stays; leaving asks first.

#include "account/ZQTextEditVC.h"
#include "platform/ui/TextField.h"
#include "shell/ZQNavigationController.h"
#include "tests/support/AppDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class TextEditTest : public testing::Test {
protected:
    // The editor pushed over a plain screen, as the profile pushes it.
    void open(const std::string& title, int titleType = 0, const std::string& holder = {})
    {
        // A plain root inside a navigation controller makes the stack exactly two screens once the
        // editor is pushed, which stillOpen relies on.
        auto root = std::make_shared<ZQViewController>();
        app.show(std::make_shared<ZQNavigationController>(root));
        auto editor = std::make_shared<ZQTextEditVC>();
        editor->setTitleStr(title);
        editor->setTitleType(titleType);
        editor->setHolderStr(holder);
        // Every text the editor hands back is recorded, so the tests can check it was handed back
        // once or not at all.
        editor->setBackBlock([this](const std::string& text) { handedBack.push_back(text); });
        root->navigationController()->pushViewController(editor, true);
        app.settle();
        // Held weakly, so the test does not keep the editor alive once it has been popped.
        screen = editor;
    }

    ui::TextField& field() { return app.findByName<ui::TextField>("textField"); }

    void save(const std::string& text)
    {
        // The field is cleared first, so the typed text is the whole field.
        field().setText("");
        app.typeInto(field(), text);
        app.tapBarItem("保存");
        // Moving the clock on lets a closing editor finish leaving the stack before it is checked.
        app.advance(1000);
    }

    [[nodiscard]] bool stillOpen() const { return app.stack().size() == 2; }

    apptest::AppDriver app;
    std::weak_ptr<ZQTextEditVC> screen;
    std::vector<std::string> handedBack;
};

TEST_F(TextEditTest, OpensWithTheTitleAsPlaceholderAndTheKeyboardUp)
{
    open("昵称");
    EXPECT_EQ(app.topScreen()->title(), "昵称");
    EXPECT_EQ(field().placeholder(), "昵称");
    EXPECT_TRUE(app.keyboardShown());
    EXPECT_EQ(field().traits().keyboardType, ui::KeyboardType::Default);
}

struct RuleCase {
    std::string title;
    std::string text;
    bool accepted;
};

TEST_F(TextEditTest, HandsBackOnlyTextsThatPassTheTitlesCheck)
{
    // 姓名 takes five characters but not six. 当前里程 takes 1 through 600000 and rejects 0 and 600001,
    // yet "12km" passes. 年龄 stops at 100, 驾龄 rejects 101, and 昵称 takes 300 characters.
    const std::vector<RuleCase> cases = {
        {"姓名", "张三丰李四", true},
        {"姓名", "张三丰李四五", false},
        {"当前里程", "0", false},
        {"当前里程", "600001", false},
        {"当前里程", "1", true},
        {"当前里程", "600000", true},
        {"当前里程", "12km", true},
        {"年龄", "100", true},
        {"年龄", "101", false},
        {"驾龄", "101", false},
        {"昵称", std::string(300, 'x'), true},
        {"身份证号码", "110101199001011234", true},
    };
    for (const auto& rule : cases) {
        SCOPED_TRACE(rule.title + " " + rule.text);
        EXPECT_EQ(ZQTextEditVC::acceptsText(rule.title, rule.text), rule.accepted);
    }
}

TEST_F(TextEditTest, SavingAPassingTextHandsItBackOnceAndCloses)
{
    open("姓名");
    save("张三丰李四");
    EXPECT_EQ(handedBack, std::vector<std::string>{"张三丰李四"});
    EXPECT_FALSE(stillOpen());
}

TEST_F(TextEditTest, AFailingTextStaysWithoutAWord)
{
    open("姓名");
    save("张三丰李四五");
    EXPECT_TRUE(handedBack.empty());
    EXPECT_TRUE(stillOpen());
    EXPECT_EQ(field().text(), "张三丰李四五");
    // A failing text is kept as typed, and neither a toast nor an alert explains it.
    EXPECT_TRUE(app.toastTexts().empty());
    EXPECT_TRUE(app.alertTitles().empty());
}

TEST_F(TextEditTest, AnEmptyFieldSavesNothing)
{
    open("昵称");
    app.tapBarItem("保存");
    app.advance(1000);
    EXPECT_TRUE(handedBack.empty());
    EXPECT_TRUE(stillOpen());
    // An empty save hands nothing back and keeps the editor open, but the keyboard is dismissed.
    EXPECT_FALSE(app.keyboardShown());
}

TEST_F(TextEditTest, LeavingAsksAndOnlyConfirmingLeavesWithoutHandingBack)
{
    open("昵称");
    app.typeInto(field(), "老王");
    app.tapBarLeft();
    ASSERT_EQ(app.alertTitles(), std::vector<std::string>{"提示"});
    // Cancelling the leave prompt keeps the editor open with its text.
    app.tapAlertButton("取消");
    app.advance(1000);
    EXPECT_TRUE(stillOpen());

    app.tapBarLeft();
    app.tapAlertButton("确定");
    app.advance(1000);
    EXPECT_FALSE(stillOpen());
    // Confirming leaves without handing the typed text back.
    EXPECT_TRUE(handedBack.empty());
}

TEST_F(TextEditTest, KeyboardsFollowTheTitleType)
{
    // kNumberPad gives a number pad with the typed digits visible. kSecretNumberPad, below, also
    // hides them.
    open("银行卡号", ZQTextEditVC::kNumberPad);
    EXPECT_EQ(field().traits().keyboardType, ui::KeyboardType::NumberPad);
    EXPECT_FALSE(field().traits().secureTextEntry);
}

TEST_F(TextEditTest, TitleTypeThreeHidesWhatIsTyped)
{
    open("密码", ZQTextEditVC::kSecretNumberPad);
    EXPECT_EQ(field().traits().keyboardType, ui::KeyboardType::NumberPad);
    EXPECT_TRUE(field().traits().secureTextEntry);
}

TEST_F(TextEditTest, APrefillShowsOnlyForANewAddress)
{
    // The holder text fills the field only for the title 输入新地址. For 姓名 it is ignored.
    open("输入新地址", 0, "人民路1号");
    EXPECT_EQ(field().text(), "人民路1号");
}

TEST_F(TextEditTest, APrefillForAnyOtherTitleIsNotShown)
{
    open("姓名", 0, "张三");
    EXPECT_EQ(field().text(), "");
}

} // namespace
