#pragma once
// Layout component types of the looping decorations and the home buttons' jumps, so screen layouts can carry them:
//   LightEffect {randomRange, minSize, maxSize, duration, loopTime}      (flashes at random spots near its place)
//   TamselLibs.LightEffect {randomRange, minSize, maxSize, duration, loopTime}   (pops up to the upper right)
//   ShineBlinkEffect {rects [paths], timeDelay, scaleTime, minSize, maxSize}
//   Rotater {speed}   JumpAndDropEffect {jumpDistance}   GiftBoxJumpAnimation {jumpDistance}
//   AdBoxJumpAnimation {giftBox, adIcon, head, backCoin, frontCoin}
//   TrignometricRotation {angleLimit [x, y, z], rotationFrequency [x, y, z], button}
//   RotateZantorLightHomeBtn {lightEffect, titleImgRect, titleImgRectPos, scale, rotateSpeedDelay}
// Part fields are paths below the node.
namespace game {

// Registers the effect component types with the layout builder (once; later calls do nothing).
void RegisterEffectLayouts();

}  // namespace game
