#pragma once
// The base step machine of EventSceneBase (included by EventSceneBase.h):
// questions with their confirmation, the interstitial after an answer and
// the end of a bad ending, driven by baseStep while the scene's step is
// StepBaseControl. The scene hands over with baseStep 1 (a question) or 11
// (a bad ending) and gets the frame back at resumeStep with baseStep 0.
//
// Until those flows are built the machine is idle: no value has work yet.

template <class T>
void EventSceneBase<T>::update(float) {
    switch (baseStep) {
    default:
        break;
    }
}

template <class T>
void EventSceneBase<T>::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {
    switch (baseStep) {
    default:
        break;
    }
}
