#pragma once
// Registers the engine's components with the template registry, with loaders for the fields
// a template may set:
//   RectTransform: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta ([x, y] each)
//   Canvas: referenceResolution, matchWidthOrHeight, sortingOrder
//   CanvasGroup: alpha, interactable, blocksRaycasts
//   Image: sprite (resource path), color ([r, g, b, a]), raycastTarget, preserveAspect
//   Text: text, fontSize, color, bold, alignment ("MiddleCenter" ...), wrap
//   LocalizedText: key
//   Button: interactable
//   SpriteRenderer: sprite, color, sortingLayer, sortingOrder, flipX
//   SortingGroup: sortingLayer, sortingOrder
//   TextMesh: text, fontSize, color, sortingLayer, sortingOrder
//   ParticleSystem: duration, loop, playOnAwake, emissionRate, burstCount, startLifetime, sorting
//   BoxCollider2D: size, offset, isTrigger
namespace eng {
void RegisterEngineComponents();
}
