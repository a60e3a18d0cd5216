// The kitchen's purse: coins earned on the board, orders settled one at a time and refused when the
// coins do not reach.
(function () {
    'use strict';
    let coins = 100;
    const orders = [
        { item: 'tomatoes', price: 15 },
        { item: 'copper pan', price: 40 },
        { item: 'stone oven', price: 120 },
    ];
    const listeners = [];
    globalThis.Transaction = {
        get coins() { return coins; },
        // Restores a saved purse.
        set coins(value) { coins = value; listeners.forEach((fn) => fn(coins)); },
        onChange(fn) { listeners.push(fn); },
        earn(amount) { this.coins = coins + amount; },
        settleNext() {
            const order = orders.shift();
            if (!order) return 'no orders left';
            if (order.price > coins) return `${order.item} refused (${order.price} > ${coins} coins)`;
            this.coins = coins - order.price;
            return `bought ${order.item} for ${order.price}, ${coins} coins left`;
        },
    };
    console.log(`transaction.js: ${orders.length} orders, ${coins} coins`);
})();
