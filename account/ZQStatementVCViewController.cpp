/*
 * Shows the special-statement screen: after the base view loads, it sets the title and fills the
 * bound label, if present, with the fixed statement text.
 */
#include "account/ZQStatementVCViewController.h"

ZQStatementVCViewController::ZQStatementVCViewController() : ZQViewController("ZQStatementVCViewController")
{
    outlet("stateLable", stateLable_);
}

void ZQStatementVCViewController::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    setTitle("特别声明");
    if (auto* statement = stateLable()) {
        statement->setText("\t 途沃车险在此声明, 您通过本软件参加的任何商业活动或途沃车险相关活动, 均与Apple Inc.无关");
    }
}
