#pragma once

#include <typeinfo>
#include <vector>

namespace Engine {

// dynamic_cast, with each concrete class's answer remembered. The run-time check compares class
// names character by character at every level it climbs, and a scene walk asks it of thousands of
// components that belong to a few dozen classes; whether the cast succeeds depends on the class
// alone, so a miss is answered from the class's entry and only a hit is cast again.
template <class T, class C> T* ComponentCast(C* component) {
    if (!component)
        return nullptr;
    struct Answer {
        const std::type_info* type;
        bool isT;
    };
    // Per thread, so that no lock is needed; a class seen under two type_info objects (a shared
    // library) simply has two entries.
    thread_local std::vector<Answer> answers;
    const std::type_info* type = &typeid(*component);
    for (const Answer& answer : answers)
        if (answer.type == type)
            return answer.isT ? dynamic_cast<T*>(component) : nullptr;
    T* found = dynamic_cast<T*>(component);
    answers.push_back({type, found != nullptr});
    return found;
}

} // namespace Engine
