// A step's row copied as a table is built (or into a label's end call) does
// what the row did; a copy given another cue does it alone, and the row it
// came from does only what it was given itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/kit/StepRows.h"
#include "scene/kit/StepScript.h"

namespace {

// A scene that only notes what its rows did.
struct Notes {
    std::vector<std::string> done;
    int skipState = 0;
};

void enters(Notes& n) { n.done.push_back("enters"); }
void laughs(Notes& n) { n.done.push_back("laughs"); }
void leaves(Notes& n) { n.done.push_back("leaves"); }
void waits(Notes& n) { n.done.push_back("waits"); }

std::vector<std::string> doneBy(const kit::Work<Notes>& row) {
    static const kit::Script<Notes> script;
    Notes notes;
    row.perform(notes, script);
    return notes.done;
}

TEST(WorkRows, ACopyAndItsRowEachDoWhatTheyWereGiven) {
    kit::Work<Notes> row(10);
    row.does(enters);
    const kit::Work<Notes> kept = row;  // as a table keeps it
    kit::Work<Notes> copy = row;
    copy.does(laughs);
    row.does(leaves);
    kit::Work<Notes> copyOfCopy = copy;
    copy.does(waits);
    EXPECT_EQ(doneBy(kept), (std::vector<std::string>{"enters"}));
    EXPECT_EQ(doneBy(row), (std::vector<std::string>{"enters", "leaves"}));
    EXPECT_EQ(doneBy(copy), (std::vector<std::string>{"enters", "laughs", "waits"}));
    EXPECT_EQ(doneBy(copyOfCopy), (std::vector<std::string>{"enters", "laughs"}));
    EXPECT_TRUE(doneBy(kit::Work<Notes>(12)).empty());
    EXPECT_TRUE(kept.hasWork());
    EXPECT_FALSE(kit::Work<Notes>(12).hasWork());
}

}  // namespace
