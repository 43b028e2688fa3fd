#pragma once
// The calls into the toolkit that draw or measure text on behalf of model code (a
// drawing surface opened over a picture, a shape or a string drawn, a font made, a
// text measured), seen by an observer that a test installs. The toolkit's side of the
// platform reports each call here, on the thread that makes it, before it reaches the
// toolkit; without an observer a report costs one atomic load.
//
// The resolution thread must make none of these calls: the toolkit's fonts and
// painters belong to the window's thread. A test watches the thread of a computation
// with an observer that counts the calls made off the window's thread.
namespace platform {

enum class AppelDessin {
    Surface,  // a painter opened over a picture or a device
    Trace,    // a shape, a line, a picture or a string drawn
    Police,   // a font made, looked up or listed
    Mesure    // a text measured (width, ascent, descent, height)
};

using ObservateurDessins = void (*)(AppelDessin appel);

// Installs the observer (nullptr: none); returns the previous one.
ObservateurDessins ObserverDessins(ObservateurDessins observateur);
// Reports a call to the observer, when there is one.
void NoterDessin(AppelDessin appel);

} // namespace platform
